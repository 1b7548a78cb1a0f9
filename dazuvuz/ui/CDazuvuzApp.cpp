#include "CDazuvuzApp.h"

#include "CMainDlg.h"
#include "ConfFileProfileStore.h"
#include "DazuvuzTexts.h"
#include "FileOwner.h"
#include "ProfileLocation.h"
#include "QtPrompts.h"
#include "SingleInstance.h"
#include "StoreRefusal.h"
#include "VersionInfo.h"
#include "WindowActivation.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

CDazuvuzApp::CDazuvuzApp() : clock(systemClock), dueCheckMilliseconds(10000) {}

CDazuvuzApp::CDazuvuzApp(const Clock& clock, int dueCheckMilliseconds)
    : clock(clock), dueCheckMilliseconds(dueCheckMilliseconds) {}

bool CDazuvuzApp::InitInstance() {
    // The store is named after the program file, so a renamed copy keeps a store of its own.
    // Its name is the file system's bytes: a folder or a name that is not UTF-8 must not change
    // which store is used.
    const std::string maker = "Ruvello by Brannik";
    const std::string programName = ProgramBaseName();
    const QString application = QFile::decodeName(QByteArray::fromStdString(programName));
    QCoreApplication::setOrganizationName(QString::fromStdString(maker));
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(VersionInfo::FileVersion));

    const std::filesystem::path storeFile = ProfileFilePath(maker, programName);
    // Root started with another user's environment (sudo -E) would leave that user's store,
    // its lock and its copies owned by root, or write where that user's links point: nothing of
    // the store is touched then, the lock neither.
    if (const auto foreign = AnotherUsersPlace(storeFile, LinkHandling::WriteThrough)) {
        QtPrompts prompts;
        prompts.DazuvuzBox(StoreRefusalMessage(application.toStdString(), *foreign, ::geteuid()),
                           application.toStdString(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Two copies on one store would save over each other's changes: a second start only
    // brings the running copy to the front, without loading or saving anything.
    SingleInstance instance(storeFile);
    const SingleInstance::Start start = instance.Acquire();
    if (start == SingleInstance::Start::AlreadyRunning) {
        // Ending without a word would leave the user wondering why nothing opened.
        const bool reached = instance.ActivateRunningCopy(launch);
        if (!reached || !LaunchCanRaiseAnotherWindow(launch)) {
            QtPrompts prompts;
            prompts.DazuvuzBox(application.toStdString() + kAlreadyRunningMessage, application.toStdString(),
                               MB_OK | MB_ICONINFORMATION);
        }
        return false;
    }
    if (start == SingleInstance::Start::Unlocked) {
        QtPrompts prompts;
        prompts.DazuvuzBox(UnlockedMessage(application.toStdString(), instance.LockFileName()),
                           application.toStdString(), MB_OK | MB_ICONEXCLAMATION);
    }

    ConfFileProfileStore store(storeFile);
    QtPrompts prompts;
    CMainDlg dialog(store, prompts, clock);
    dialog.SetDueCheckInterval(dueCheckMilliseconds);
    prompts.SetOwner(&dialog);
    QObject::connect(&instance, &SingleInstance::activationRequested, &dialog,
                     [&dialog](const ActivationRequest& request) { dialog.BringToFront(request); });
    dialog.DoModal();
    return false;
}
