/*
 * Maps section and key calls onto one QSettings object that uses the IniCodec format. Writes
 * change only its memory and report success at once; whether they reached the file is known only
 * from Commit's result.
 */
#include "QSettingsProfileStore.h"

#include "IniCodec.h"

QSettingsProfileStore::QSettingsProfileStore(const QString& maker, const QString& application)
    : settings(IniCodec::Format(), QSettings::UserScope, maker, application) {
    // Without this, QSettings may write straight into the file when it cannot create a temporary
    // one beside it.
    settings.setAtomicSyncRequired(true);
}

QSettingsProfileStore::QSettingsProfileStore(const QString& filePath)
    : settings(filePath, IniCodec::Format()) {
    settings.setAtomicSyncRequired(true);
}

QString QSettingsProfileStore::PathOf(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

int QSettingsProfileStore::GetProfileInt(const std::string& section, const std::string& key,
                                         int defaultValue) {
    // This may be an int set since start-up or the digits read from the file; toInt takes both.
    // Text such as "12x" yields the default.
    const QVariant value = settings.value(PathOf(section, key));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : defaultValue;
}

std::string QSettingsProfileStore::GetProfileString(const std::string& section, const std::string& key,
                                                    const std::string& defaultValue) {
    const QVariant value = settings.value(PathOf(section, key));
    if (!value.isValid())
        return defaultValue;
    // Bytes are returned untouched, since a detour through QString would damage text that is not
    // UTF-8. An int still in memory takes the last line, so 7 gives "7".
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.canConvert<QString>() ? value.toString().toStdString() : defaultValue;
}

int QSettingsProfileStore::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    settings.setValue(PathOf(section, key), value);
    return 1;
}

int QSettingsProfileStore::WriteProfileString(const std::string& section, const std::string& key,
                                              const std::string& value) {
    settings.setValue(PathOf(section, key), QByteArray::fromStdString(value));
    return 1;
}

int QSettingsProfileStore::Commit() {
    // sync also takes in changes other programs made to the file, so later reads may return new
    // values.
    settings.sync();
    return settings.status() == QSettings::NoError ? 1 : 0;
}
