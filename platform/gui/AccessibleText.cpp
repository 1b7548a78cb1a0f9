#include "AccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace {
struct Item {
    int start;
    int end;
};

// The items of the boundary kind that cover the text from its start to its end, in order:
// characters (as the user sees them), words and the gaps between them, sentences, or the
// whole line, which a one-line field is also as a paragraph.
QList<Item> ItemsOf(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    QList<Item> items;
    if (length == 0)
        return items;
    QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        items.append({0, length});
        return items;
    }
    QTextBoundaryFinder finder(type, text);
    int start = 0;
    // Each step moves forward, so this ends at the text's end whatever the finder answers.
    while (start < length) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= start || next > length)
            break;
        items.append({start, static_cast<int>(next)});
        start = static_cast<int>(next);
    }
    if (start < length)
        items.append({start, length});
    return items;
}

// The index of the item at the offset. At the text's end that is the last item (the word or
// sentence the caret stands after), except for characters: there is none after the last, and
// the index is one past the last item.
qsizetype IndexAt(const QList<Item>& items, int offset, QAccessible::TextBoundaryType boundary) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (offset < items[i].end)
            return i;
    }
    if (boundary == QAccessible::CharBoundary || items.isEmpty())
        return items.size();
    return items.size() - 1;
}

class AccessibleLineEdit final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        QString text;
        if (type == QAccessible::Value)
            text = Shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(type);
        if (text.isEmpty() && type == QAccessible::Description)
            text = Edit()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text type, const QString& text) override {
        if (type != QAccessible::Value) {
            QAccessibleWidget::setText(type, text);
            return;
        }
        QString value = text;
        if (const QValidator* validator = Edit()->validator()) {
            int position = 0;
            if (validator->validate(value, position) != QValidator::Acceptable)
                return;
        }
        Edit()->setText(value);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        if (Edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    // Text: all offsets count UTF-16 units of the shown text, as Qt's do.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset)
            return {};
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    // Measured from the caret, whose place Qt reports with the field's scrolling and margins.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = caret.center().x();
        const int x = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                      metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
        const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
        const int top = caret.center().y() - metrics.height() / 2;
        return {Edit()->mapToGlobal(QPoint(x, top)), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }

    // A field has no formatting: one run without attributes covers all of its text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (offset == -2)
            offset = cursorPosition();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Nearby(offset, boundary, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return Nearby(offset, boundary, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return Nearby(offset, boundary, +1, startOffset, endOffset);
    }

    // Editing, as Qt's own line edit interface does it.
    void deleteText(int startOffset, int endOffset) override {
        Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        Edit()->setText(Edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // What the field shows: its text, or as many masking characters for a password.
    QString Shown() const {
        return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : Edit()->displayText();
    }

    // The item at the offset (step 0), or the one before (-1) or after it (+1). An offset of -1
    // is the text's end and -2 the caret; other offsets outside the text are errors (-1, -1).
    // Where there is no such item the answer is empty, at the offset.
    QString Nearby(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                   int* endOffset) const {
        const QString shown = Shown();
        const int length = static_cast<int>(shown.size());
        if (offset == -1)
            offset = length;
        else if (offset == -2)
            offset = cursorPosition();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QList<Item> items = ItemsOf(shown, boundary);
        const qsizetype index = IndexAt(items, offset, boundary) + step;
        if (index < 0 || index >= items.size()) {
            *startOffset = *endOffset = offset;
            return {};
        }
        *startOffset = items[index].start;
        *endOffset = items[index].end;
        return shown.mid(*startOffset, *endOffset - *startOffset);
    }
};

QAccessibleInterface* LineEditFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QLineEdit")) {
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return new AccessibleLineEdit(edit);
    }
    return nullptr;
}
} // namespace

void InstallAccessibleText() {
    // Factories installed last are asked first: this one comes after Qt's, which QApplication
    // installs as it starts. Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(LineEditFactory);
}
