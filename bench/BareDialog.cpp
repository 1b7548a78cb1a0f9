// The yardstick for start-up and idle figures: a plain Qt dialog with the controls of the
// reminder's main dialog (BareMainControls.h), with nothing read or checked before it shows.
#include "BareMainControls.h"
#include "StartupMarks.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    StartupMark("main");
    QApplication application(argc, argv);
    StartupMark("application");
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("BareDialog"));
    AddMainDialogControls(dialog);
    StartupMark("dialog built");
    MarkFirstFrame(&dialog);
    return dialog.exec();
}
