#pragma once
#include "ConfFileProfileStore.h"
#include "FakeClock.h"
#include "Profile.h"
#include "RecordingPrompts.h"
#include "RepairTexts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>

// What the tests of the store file share: a store file in a folder of its own, and a start of
// the program over it.

inline std::string CopyNotMade(const QString& damaged) {
    return CopyNotMade(damaged.toStdString());
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct StoreFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Dazuvuz.conf"));

    // The store file as a user or an editor left it.
    void Write(const std::string& text) const {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
    }

    void CopyFixture(const char* name) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(STORE_FIXTURES "/") + QString::fromUtf8(name), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
};

inline mode_t ModeOf(const QString& path) {
    struct stat info {};
    return ::lstat(path.toUtf8().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct Session {
    DazuvuzState state;
    RecordingPrompts prompts;
    FakeClock clock;

    // A start of the program over the store file at path.
    void Load(const QString& path) {
        ConfFileProfileStore store(path.toStdString());
        LoadProfile(state, store, prompts, clock);
    }
};
