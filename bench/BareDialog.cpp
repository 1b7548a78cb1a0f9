// The yardstick for start-up and idle figures: a plain Qt dialog with a list and six buttons.
#include "StartupMarks.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

int main(int argc, char* argv[]) {
    StartupMark("main");
    QApplication application(argc, argv);
    StartupMark("application");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("BareDialog"));
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(new QListWidget(&dialog), 0, 0, 1, 3);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i + 1), &dialog), 1 + i / 3, i % 3);
    StartupMark("dialog built");
    MarkFirstFrame(&dialog);
    return dialog.exec();
}
