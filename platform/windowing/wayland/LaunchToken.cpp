/*
 * Puts an activation token into the environment for Qt, under an application id worked out as Qt
 * does.
 */
#include "LaunchToken.h"

#include "ActivationToken.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
// The application id Qt gives the program's windows on Wayland.
std::string ApplicationId() {
    QString name = QGuiApplication::desktopFileName();
    // Either way a bare name results: "tool.desktop" loses its last 8 characters and becomes
    // "tool".
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    else if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    return name.toStdString();
}
} // namespace

void HandActivationTokenToQt(const std::string& launcherToken) {
    // The compositor is asked, and waited for, only without a launcher's token.
    const std::string token = launcherToken.empty() ? RequestActivationToken(ApplicationId()) : launcherToken;
    if (!token.empty())
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
}
