#include "CDazuvuzApp.h"

#include "CMainDlg.h"
#include "ConfFileProfileStore.h"
#include "ProfileLocation.h"
#include "QtPrompts.h"
#include "VersionInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

bool CDazuvuzApp::InitInstance() {
    // The store is named after the program file, so a renamed copy keeps a store of its own.
    const QString maker = QStringLiteral("Ruvello by Brannik");
    const QString application = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QCoreApplication::setOrganizationName(maker);
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VersionInfo::FileVersion));

    ConfFileProfileStore store(ProfileFilePath(maker, application));
    QtPrompts prompts;
    SystemClock clock;
    CMainDlg dialog(store, prompts, clock);
    prompts.SetOwner(&dialog);
    dialog.DoModal();
    return false;
}
