/*
 * Fills a dialog passed in by the caller with stacked group boxes, each holding its own grid of
 * controls. Nothing is connected to a slot here, and no pointer to a control is returned.
 */
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The controls of the reminder's main dialog, laid out by Qt, for the yardsticks: three frames,
// four check boxes, a label, a list holding 100 lines and eleven buttons.
inline void AddMainDialogControls(QDialog& dialog) {
    // Constructed with the dialog as parent, the layout installs itself there, so the dialog must
    // not have a layout yet.
    auto* column = new QVBoxLayout(&dialog);
    // Controls are made without a parent; adding them to the returned grid hands them to its group
    // box, which the dialog owns and deletes.
    const auto frame = [&] {
        auto* group = new QGroupBox(&dialog);
        column->addWidget(group);
        return new QGridLayout(group);
    };

    QGridLayout* messages = frame();
    messages->addWidget(new QCheckBox(QStringLiteral("Activate messages")), 0, 0, 1, 3);
    messages->addWidget(new QLabel(QStringLiteral("Current messages:")), 1, 0, 1, 3);
    auto* list = new QListWidget;
    for (int i = 0; i < 100; ++i)
        list->addItem(QStringLiteral("Message %1\tACTIVE").arg(i));
    // Sorts as text, not by number: Message 10 comes before Message 2.
    list->sortItems();
    messages->addWidget(list, 2, 0, 1, 3);
    const QString commands[] = {QStringLiteral("Add message ..."), QStringLiteral("Edit marked message ..."),
                                QStringLiteral("Copy marked message ..."),
                                QStringLiteral("Clear all messages"),
                                QStringLiteral("Delete marked message")};
    // Rows 0 to 2 are taken, so buttons start at row 3, three to a row: i = 4 lands in row 4,
    // column 1.
    for (int i = 0; i < 5; ++i)
        messages->addWidget(new QPushButton(commands[i]), 3 + i / 3, i % 3);

    QGridLayout* options = frame();
    const QString choices[] = {QStringLiteral("Confirm deletions"), QStringLiteral("Show tooltips"),
                               QStringLiteral("Show minimized on start")};
    for (int i = 0; i < 3; ++i)
        options->addWidget(new QCheckBox(choices[i]), 0, i);

    QGridLayout* closing = frame();
    const QString buttons[] = {QStringLiteral("Exit"), QStringLiteral("Minimize"),
                               QStringLiteral("About ...")};
    for (int i = 0; i < 3; ++i)
        closing->addWidget(new QPushButton(buttons[i]), 0, i);
}
