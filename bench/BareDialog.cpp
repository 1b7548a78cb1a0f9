// The yardstick for start-up and idle figures: a plain Qt dialog with the controls of the
// reminder's main dialog (three frames, four check boxes, a label, a list holding 100 lines
// and eight buttons), laid out by Qt, with nothing read or checked before it shows.
#include "StartupMarks.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QGroupBox* Frame(QDialog& dialog, QVBoxLayout& column) {
    auto* frame = new QGroupBox(&dialog);
    column.addWidget(frame);
    return frame;
}
} // namespace

int main(int argc, char* argv[]) {
    StartupMark("main");
    QApplication application(argc, argv);
    StartupMark("application");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("BareDialog"));
    auto* column = new QVBoxLayout(&dialog);

    auto* messages = new QGridLayout(Frame(dialog, *column));
    messages->addWidget(new QCheckBox(QStringLiteral("Activate messages")), 0, 0, 1, 3);
    messages->addWidget(new QLabel(QStringLiteral("Current messages:")), 1, 0, 1, 3);
    auto* list = new QListWidget;
    for (int i = 0; i < 100; ++i)
        list->addItem(QStringLiteral("Message %1\tACTIVE").arg(i));
    list->sortItems();
    messages->addWidget(list, 2, 0, 1, 3);
    const QString commands[] = {QStringLiteral("Add message ..."), QStringLiteral("Edit marked message ..."),
                                QStringLiteral("Copy marked message ..."),
                                QStringLiteral("Clear all messages"),
                                QStringLiteral("Delete marked message")};
    for (int i = 0; i < 5; ++i)
        messages->addWidget(new QPushButton(commands[i]), 3 + i / 3, i % 3);

    auto* options = new QGridLayout(Frame(dialog, *column));
    const QString choices[] = {QStringLiteral("Confirm deletions"), QStringLiteral("Show tooltips"),
                               QStringLiteral("Show minimized on start")};
    for (int i = 0; i < 3; ++i)
        options->addWidget(new QCheckBox(choices[i]), 0, i);

    auto* closing = new QGridLayout(Frame(dialog, *column));
    const QString buttons[] = {QStringLiteral("Exit"), QStringLiteral("Minimize"),
                               QStringLiteral("About ...")};
    for (int i = 0; i < 3; ++i)
        closing->addWidget(new QPushButton(buttons[i]), 0, i);

    StartupMark("dialog built");
    MarkFirstFrame(&dialog);
    return dialog.exec();
}
