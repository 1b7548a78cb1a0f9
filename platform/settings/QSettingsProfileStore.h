#pragma once
#include "ProfileStore.h"

#include <QSettings>
#include <QString>

// The real profile store: QSettings for the current user, kept in
// ~/.config/<maker>/<application>.conf on Linux. Writes are buffered in memory and Commit
// writes the whole file at once, atomically, through a temporary file and a rename; a write
// that does not reach the disk whole fails the commit and leaves the previous file in place.
class QSettingsProfileStore final : public ProfileStore {
public:
    QSettingsProfileStore(const QString& maker, const QString& application);
    // A store kept in the given file, in the same format.
    explicit QSettingsProfileStore(const QString& filePath);

    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    int WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    int WriteProfileString(const std::string& section, const std::string& key,
                           const std::string& value) override;
    int Commit() override;

    QString FileName() const { return settings.fileName(); }

private:
    static QString PathOf(const std::string& section, const std::string& key);
    QSettings settings;
};
