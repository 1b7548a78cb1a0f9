// dazuvuz_marked: the reminder as Dazuvuz.exe runs it, with the start-up marks of `make bench`
// (StartupMarks.h). The marks are taken from outside the program's code: a hook that Qt calls
// once the application is made watches the events of the first window the program makes, its
// main dialog, and marks each stage as it shows in them:
//   template begun  the dialog's first control is made: the store is open
//   controls made   the last control the dialog got before it was initialised
//   dialog made     the dialog's icon is set, first thing it does when it is initialised: the
//                   controls are placed and the profile is loaded
//   initialised     the dialog is shown, once it is initialised
// then its first map and first pixels (MarkFirstFrame).
#include "CDazuvuzApp.h"
#include "RunDazuvuz.h"
#include "StartupMarks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {
class MainDialogWatcher final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!dialog && event->type() == QEvent::ChildAdded && IsWindow(watched)) {
            dialog = static_cast<QWidget*>(watched);
            StartupMark("template begun");
        } else if (watched == dialog && event->type() == QEvent::ChildAdded && !iconSet &&
                   static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            lastControl = StartupNow();
        } else if (watched == dialog && event->type() == QEvent::WindowIconChange && !iconSet) {
            iconSet = true;
            StartupMarkAt("controls made", lastControl);
            StartupMark("dialog made");
        } else if (watched == dialog && event->type() == QEvent::Show) {
            StartupMark("initialised");
            MarkFirstFrame(dialog);
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsWindow(QObject* object) {
        return object->isWidgetType() && static_cast<QWidget*>(object)->isWindow();
    }

    QWidget* dialog = nullptr;
    StartupMoment lastControl = StartupNow();
    bool iconSet = false;
};

void WatchStartUp() {
    StartupMark("application");
    QCoreApplication::instance()->installEventFilter(new MainDialogWatcher);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchStartUp)

int main(int argc, char* argv[]) {
    StartupMark("main");
    CDazuvuzApp theApp;
    return RunDazuvuz(argc, argv, theApp);
}
