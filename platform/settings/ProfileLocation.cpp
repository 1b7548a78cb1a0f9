/*
 * Builds the store's path from environment, user database and names, and finds the running
 * program's base name. It only computes names and creates no folder. Bytes pass through undecoded,
 * except where Qt supplies the path and encodeName turns it back into bytes.
 */
#include "ProfileLocation.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {
// The environment's bytes, with no decoding: a name that is not UTF-8 stays the same name.
std::string EnvironmentBytes(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path HomeFolder() {
    if (std::string home = EnvironmentBytes("HOME"); !home.empty())
        return home;
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::filesystem::path ConfigFolder() {
    // Qt's test mode keeps tests away from the user's own files.
    if (QStandardPaths::isTestModeEnabled())
        return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .toStdString();
    if (std::string configHome = EnvironmentBytes("XDG_CONFIG_HOME");
        !configHome.empty() && configHome.front() == '/')
        return configHome;
    return HomeFolder() / ".config";
}
} // namespace

std::filesystem::path ProfileFilePath(const std::string& maker, const std::string& application) {
    // The ending is appended, not swapped in: "a.b" gives "a.b.conf".
    return ConfigFolder() / maker / (application + ".conf");
}

std::string ProgramBaseName() {
    std::string file;
    char buffer[4096];
    // readlink adds no closing zero and cuts long paths silently, so a completely filled buffer
    // counts as failure and Qt's path is used.
    if (const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
        length > 0 && static_cast<std::size_t>(length) < sizeof buffer)
        file.assign(buffer, static_cast<std::size_t>(length));
    else
        file = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return std::filesystem::path(file).stem().string();
}
