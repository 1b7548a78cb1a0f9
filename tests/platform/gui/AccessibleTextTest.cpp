// What a screen reader gets when it asks a one-line edit for its text: every request at every
// offset answers, at once, with a range inside the text and the text of that range. Qt 6.4's
// own answer to a word or sentence at the end of the text never returns; a hang here fails the
// test by ctest's timeout.
#include "ControlFactory.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <string>

namespace {
constexpr QAccessible::TextBoundaryType kBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Describe uses these values as indexes into its names, so both must keep the same order.
enum class Request { At, Before, After };
constexpr Request kRequests[] = {Request::At, Request::Before, Request::After};

// A one-line edit as the dialogs build it, in a parent window of its own.
struct Field {
    // Handed to CreateControl as the parent, so the field needs this window for as long as it is
    // used; edit is a plain pointer that deletes nothing here.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* edit = nullptr;

    explicit Field(const QString& text, unsigned style = ControlStyle::AutoHScroll) {
        const ControlTemplate control{
            .id = 1000, .kind = ControlKind::Edit, .width = 200, .height = 14, .style = style};
        edit = qobject_cast<QLineEdit*>(CreateControl(control, window.get()));
        edit->setGeometry(0, 0, 400, 24);
        edit->setText(text);
    }
    QAccessibleTextInterface* Text() const {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        return accessible ? accessible->textInterface() : nullptr;
    }
};

// The offsets start at -2, which is neither a place in the text nor the -1 of an error, so a call
// that leaves them unset is noticed.
struct Answer {
    QString text;
    int start = -2;
    int end = -2;
};

Answer Ask(QAccessibleTextInterface& text, Request request, int offset,
           QAccessible::TextBoundaryType boundary) {
    Answer answer;
    switch (request) {
    case Request::At:
        answer.text = text.textAtOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Request::Before:
        answer.text = text.textBeforeOffset(offset, boundary, &answer.start, &answer.end);
        break;
    case Request::After:
        answer.text = text.textAfterOffset(offset, boundary, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// Names the failing case in a message, since one test runs through many: "1996" asked after its
// end by character reads as "1996" after offset 4 boundary 0.
std::string Describe(const QString& text, Request request, int offset,
                     QAccessible::TextBoundaryType boundary) {
    const char* names[] = {"at", "before", "after"};
    return "\"" + text.toStdString() + "\" " + names[static_cast<int>(request)] + " offset " +
           std::to_string(offset) + " boundary " + std::to_string(static_cast<int>(boundary));
}
} // namespace

TEST(AccessibleText, EveryRequestAtEveryOffsetAnswersWithARangeOfTheText) {
    // The emoji takes two UTF-16 units, so the last text has length 4 for three visible
    // characters, and offset 1 falls inside the emoji. The literal before it is split because a
    // hex escape takes in as many hex digits as follow: the "e" would become part of \x9F.
    const QString texts[] = {"Dazuvuz 4",
                             "1996",
                             "Tea. Then milk.",
                             "a",
                             " ",
                             "",
                             "two  spaces ",
                             "C:\\Programme\\Ruvello",
                             QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                                               "e e\xCC\x81t\xC3\xA9"),
                             QString::fromUtf8("\xF0\x9F\x98\x80 x")};
    for (const QString& value : texts) {
        const Field field(value);
        QAccessibleTextInterface* text = field.Text();
        ASSERT_NE(text, nullptr);
        // Counted in UTF-16 units, as the interface counts its offsets.
        const int length = static_cast<int>(value.size());
        ASSERT_EQ(text->characterCount(), length);
        for (QAccessible::TextBoundaryType boundary : kBoundaries) {
            for (Request request : kRequests) {
                // The length itself is included, as the caret can stand after the last character.
                // For the empty text this still asks once, at 0.
                for (int offset = 0; offset <= length; ++offset) {
                    const Answer answer = Ask(*text, request, offset, boundary);
                    const std::string where = Describe(value, request, offset, boundary);
                    // Together these bounds also rule out the error answer -1, so each offset
                    // tried here must give a real range.
                    EXPECT_GE(answer.start, 0) << where;
                    EXPECT_LE(answer.start, answer.end) << where;
                    EXPECT_LE(answer.end, length) << where;
                    // Ties the text to the range: an empty range must come with empty text, and
                    // neither may be right without the other.
                    EXPECT_EQ(answer.text, value.mid(answer.start, answer.end - answer.start)) << where;
                }
            }
        }
    }
}

// The items a screen reader asks for as the caret moves through "Dazuvuz 4" and stands at its end.
TEST(AccessibleText, WordsCharactersAndLinesOfAOneLineField) {
    const Field field("Dazuvuz 4");
    QAccessibleTextInterface* text = field.Text();
    ASSERT_NE(text, nullptr);
    struct Row {
        Request request;
        int offset;
        QAccessible::TextBoundaryType boundary;
        const char* text;
        int start;
        int end;
    };
    // Ends are exclusive and a space is a word item of its own, so the text falls into 0 to 7, 7
    // to 8 and 8 to 9. At 9 the word is still "4", so the item before it is the space at 7, the
    // same as for 8. Where no item lies before or after, the answer is an empty range at the
    // offset asked about, such as 3 to 3.
    const Row rows[] = {
        {Request::At, 0, QAccessible::WordBoundary, "Dazuvuz", 0, 7},
        {Request::At, 3, QAccessible::WordBoundary, "Dazuvuz", 0, 7},
        {Request::At, 7, QAccessible::WordBoundary, " ", 7, 8},
        {Request::At, 8, QAccessible::WordBoundary, "4", 8, 9},
        {Request::At, 9, QAccessible::WordBoundary, "4", 8, 9}, // the word the caret stands after
        {Request::At, 9, QAccessible::SentenceBoundary, "Dazuvuz 4", 0, 9},
        {Request::At, 9, QAccessible::CharBoundary, "", 9, 9},
        {Request::At, 8, QAccessible::CharBoundary, "4", 8, 9},
        {Request::At, 9, QAccessible::LineBoundary, "Dazuvuz 4", 0, 9},
        {Request::At, 0, QAccessible::ParagraphBoundary, "Dazuvuz 4", 0, 9},
        {Request::Before, 9, QAccessible::CharBoundary, "4", 8, 9},
        {Request::Before, 9, QAccessible::WordBoundary, " ", 7, 8},
        {Request::Before, 8, QAccessible::WordBoundary, " ", 7, 8},
        {Request::Before, 3, QAccessible::WordBoundary, "", 3, 3},
        {Request::After, 0, QAccessible::WordBoundary, " ", 7, 8},
        {Request::After, 7, QAccessible::WordBoundary, "4", 8, 9},
        {Request::After, 9, QAccessible::WordBoundary, "", 9, 9},
        {Request::After, 0, QAccessible::LineBoundary, "", 0, 0},
        {Request::At, -1, QAccessible::WordBoundary, "4", 8, 9}, // -1: the text's length
    };
    for (const Row& row : rows) {
        const Answer answer = Ask(*text, row.request, row.offset, row.boundary);
        const std::string where = Describe("Dazuvuz 4", row.request, row.offset, row.boundary);
        EXPECT_EQ(answer.text, QString::fromUtf8(row.text)) << where;
        EXPECT_EQ(answer.start, row.start) << where;
        EXPECT_EQ(answer.end, row.end) << where;
    }
}

// -2 is the caret; offsets outside the text are errors, answered with -1.
TEST(AccessibleText, TheCaretAndOffsetsOutsideTheText) {
    const Field field("Dazuvuz 4");
    QAccessibleTextInterface* text = field.Text();
    ASSERT_NE(text, nullptr);
    // Inside the first word, so the caret's word is "Dazuvuz" and cannot be confused with the one
    // at the end.
    field.edit->setCursorPosition(2);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), "Dazuvuz");
    // One past the end, since the length is 9. The call before left 0 and 7 in the two variables,
    // so -1 shows that both are written on an error.
    EXPECT_EQ(text->textAtOffset(10, QAccessible::WordBoundary, &start, &end), "");
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    EXPECT_EQ(text->textAtOffset(-3, QAccessible::CharBoundary, &start, &end), "");
    EXPECT_EQ(start, -1);
}

// A field has no formatting: one run of (no) attributes covers its whole text, from every
// offset, so a reader that walks the runs gets every character. Qt's own runs are empty and
// cut the last character ("199" for 1996).
TEST(AccessibleText, OneAttributeRunCoversTheWholeField) {
    const Field field("1996");
    QAccessibleTextInterface* text = field.Text();
    ASSERT_NE(text, nullptr);
    // Runs up to 4, the caret's place after the last character, which must report the same run as
    // the others.
    for (int offset = 0; offset <= 4; ++offset) {
        int start = -2;
        int end = -2;
        // The text is empty because there are no attributes, but the range must still be filled
        // in.
        EXPECT_EQ(text->attributes(offset, &start, &end), "") << offset;
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 4) << offset;
    }
}

// Selection, caret, value and editing reach the field as through Qt's own interface.
TEST(AccessibleText, SelectionCaretValueAndEditing) {
    const Field field("1996");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field.edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Value), "1996");
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().selectableText);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // Selected through the widget and read through the interface; below it goes the other way, so
    // both are seen to share one selection.
    field.edit->selectAll();
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -2;
    int end = -2;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(text->text(start, end), "1996");
    // The end is exclusive: 1 to 3 of "1996" is the two nines.
    text->setSelection(0, 1, 3);
    EXPECT_EQ(field.edit->selectedText(), "99");
    // Takes away the marking and not the characters; the edits further down still start from
    // "1996".
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(3);
    EXPECT_EQ(text->cursorPosition(), 3);
    // Shown before its characters are measured, so that the rectangles come from a field that is
    // on the screen.
    field.window->show();
    const QRect first = text->characterRect(0);
    const QRect second = text->characterRect(1);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_GT(second.left(), first.left());
    // One pixel inside the second character's left edge and halfway down, so the point lies
    // clearly in that character and not on the border with the first.
    EXPECT_EQ(text->offsetAtPoint(QPoint(second.left() + 1, second.center().y())), 1);
    // Offset 4 is the end of the text, where no character stands, so there is nothing to measure.
    EXPECT_TRUE(text->characterRect(4).isEmpty());

    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // Each edit works on the result of the one before: 0 to 2 is replaced to give "2096", then 3
    // to 4 is deleted to leave "209".
    editable->replaceText(0, 2, "20");
    EXPECT_EQ(field.edit->text(), "2096");
    editable->deleteText(3, 4);
    EXPECT_EQ(field.edit->text(), "209");
    // Offset 3 is now the end of the text, so the insertion appends.
    editable->insertText(3, "7");
    EXPECT_EQ(field.edit->text(), "2097");
    // Setting the value replaces the whole text, whatever the edits before have left.
    accessible->setText(QAccessible::Value, "1999");
    EXPECT_EQ(field.edit->text(), "1999");
}
