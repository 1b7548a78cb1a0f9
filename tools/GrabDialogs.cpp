// Renders every dialog of the reminder to PNG files, for the README and for a look at the
// layout without a desktop: GrabDialogs <folder>.
#include "CAboutDlg.h"
#include "CEditDazuvuzDlg.h"
#include "CMainDlg.h"
#include "CShowDazuvuzDlg.h"
#include "FixedText.h"
#include "MemoryProfileStore.h"
#include "SilentPrompts.h"

#include <QApplication>
#include <QDir>

namespace {
// Braces zero the entry before the fields are filled in, and the fixed date keeps the samples
// independent of the day of the run.
DazuvuzEntry Sample(const char* name, const char* text, int hour, int minute, int repeat, int everyDay) {
    DazuvuzEntry entry{};
    CopyToFixed(entry.name, name);
    CopyToFixed(entry.text, text);
    entry.day = 15;
    entry.month = 12;
    entry.year = 2026;
    entry.hour = hour;
    entry.minute = minute;
    entry.showDays = 0;
    entry.repeatMinutes = repeat;
    entry.active = 1;
    entry.everyDay = everyDay;
    entry.armed = 1;
    return entry;
}

// Pending events are processed between show and grab, so that layout and painting queued by show
// are handled before the picture is taken.
void Save(QWidget& widget, const QString& path) {
    widget.show();
    QApplication::processEvents();
    widget.grab().save(path);
}
} // namespace

int main(int argc, char* argv[]) {
    // Must precede the QApplication, whose constructor loads the platform plugin; a value already
    // set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Creates the target folder itself along with missing parents, since saving an image does not
    // create directories.
    folder.mkpath(QStringLiteral("."));

    MemoryProfileStore store;
    SilentPrompts prompts;
    SystemClock clock;
    CMainDlg main(store, prompts, clock);
    const DazuvuzEntry samples[] = {
        Sample("Team meeting", "Weekly team meeting in room 4.", 14, 30, 10, 0),
        Sample("Lunch", "Time for lunch!", 12, 0, 0, 1),
        Sample("backup", "Start the backup\r\nbefore leaving.", 17, 45, 5, 0),
    };
    // The samples go straight into the table in memory, before the dialog is created and drawn.
    for (const DazuvuzEntry& entry : samples)
        main.State().table.Append(entry);
    main.Create();
    Save(main, folder.filePath(QStringLiteral("main-dialog.png")));

    // The edit dialog takes a pointer to an entry it may change, while samples is const, so it
    // gets a copy that outlives it.
    DazuvuzEntry working = samples[0];
    CEditDazuvuzDlg edit(&working, 1, &main);
    edit.Create();
    Save(edit, folder.filePath(QStringLiteral("edit-dialog.png")));

    // The second sample has everyDay set to 1, unlike the first, so this picture shows the same
    // dialog for a daily message.
    DazuvuzEntry everyDay = samples[1];
    CEditDazuvuzDlg editEveryDay(&everyDay, 1, &main);
    editEveryDay.Create();
    Save(editEveryDay, folder.filePath(QStringLiteral("edit-dialog-every-day.png")));

    // Locals are destroyed in reverse order, so the dialogs that were given main's address are
    // gone before main, and main before the store, prompts and clock it was built with.
    CShowDazuvuzDlg show(samples[0], clock, &main);
    show.Create();
    Save(show, folder.filePath(QStringLiteral("display-dialog.png")));

    CAboutDlg about(&main);
    about.Create();
    Save(about, folder.filePath(QStringLiteral("about-dialog.png")));
    return 0;
}
