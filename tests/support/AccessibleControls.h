#pragma once
// What a screen reader gets from a dialog's controls through Qt's accessibility interfaces, the
// ones its AT-SPI bridge serves: role, name, description, the label a control is labelled by,
// and answers to text requests.
#include "CDialog.h"
#include "FocusChain.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QWidget>

#include <span>
#include <string>

inline QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QString();
}

// The names of the objects that label the widget ("labelled by"), joined with "|".
inline QString LabelledBy(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QStringList labels;
    if (accessible) {
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
            labels.append(other->text(QAccessible::Name));
    }
    return labels.join(QLatin1Char('|'));
}

// The names of the objects the label labels ("label for"), joined with "|".
inline QString LabelFor(QWidget* label) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QStringList fields;
    if (accessible) {
        for (const auto& [other, relation] : accessible->relations(QAccessible::Labelled))
            fields.append(other->text(QAccessible::Name));
    }
    return fields.join(QLatin1Char('|'));
}

// One control as a screen reader should find it; labelledBy is the label's own name. A row
// leaves out what the control has none of.
struct AccessibleControl {
    int id;
    QAccessible::Role role;
    const char* name;
    const char* description = "";
    const char* labelledBy = "";
};

inline void ExpectAccessibleControls(CDialog& dialog, std::span<const AccessibleControl> table) {
    for (const AccessibleControl& row : table) {
        QWidget* control = dialog.GetDlgItem(row.id);
        SCOPED_TRACE("control " + std::to_string(row.id) + " \"" + row.name + "\"");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), row.role);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.name);
        EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), row.description);
        EXPECT_EQ(LabelledBy(control).toStdString(), row.labelledBy);
    }
    // Every control with an id of the template is in the table.
    for (const ControlTemplate& control : dialog.Template().controls) {
        if (control.id == IDC_STATIC)
            continue;
        bool listed = false;
        for (const AccessibleControl& row : table)
            listed = listed || row.id == control.id;
        EXPECT_TRUE(listed) << "control " << control.id << " is not in the table";
    }
}

// Every text request a screen reader can make of the edit (the character, word, sentence, line
// or paragraph at, before and after every offset from 0 to the text's length) answers at
// once, with a range of the text and that range's text; a request for the item before or after
// may answer with no text at -1, -1 where there is none (Qt 6.11's multi-line edits say so at
// the start and the end; Qt 6.4's give a range there). A request that never returns fails the test by ctest's
// timeout.
inline void ExpectEveryTextRequestAnswers(QWidget* edit) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr) << edit->objectName().toStdString();
    const int length = text->characterCount();
    const QString whole = text->text(0, length);
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    QElapsedTimer timer;
    timer.start();
    for (QAccessible::TextBoundaryType boundary : boundaries) {
        for (int offset = 0; offset <= length; ++offset) {
            for (int request = 0; request < 3; ++request) {
                int start = -2;
                int end = -2;
                const QString answer = request == 0   ? text->textAtOffset(offset, boundary, &start, &end)
                                       : request == 1 ? text->textBeforeOffset(offset, boundary, &start, &end)
                                                      : text->textAfterOffset(offset, boundary, &start, &end);
                const std::string where = "\"" + whole.toStdString() + "\" request " +
                                          std::to_string(request) + " offset " + std::to_string(offset) +
                                          " boundary " + std::to_string(static_cast<int>(boundary));
                const bool noneBeforeOrAfter = request != 0 && start == -1 && end == -1 && answer.isEmpty();
                if (noneBeforeOrAfter)
                    continue;
                EXPECT_GE(start, 0) << where;
                EXPECT_LE(start, end) << where;
                EXPECT_LE(end, length) << where;
                EXPECT_EQ(answer, whole.mid(start, end - start)) << where;
            }
        }
    }
    EXPECT_LT(timer.elapsed(), 2000) << "text requests of \"" << whole.toStdString() << "\"";
}
