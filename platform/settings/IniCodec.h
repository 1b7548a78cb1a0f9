#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QSettings>

// The store file's text: "[Section]" lines and "key=value" lines, keys percent-encoded,
// values kept byte for byte (line breaks, tabs, backslashes, edge blanks and bytes that are
// not UTF-8 written as backslash escapes). Integers are written in decimal.
//
// It exists because the writer must know that every byte reached the disk: QSettings'
// built-in writer ignores a short write (a full disk) and would then commit a file that lost
// its tail. This one reports it, and the previous file stays in place.
namespace IniCodec {
QByteArray Encode(const QSettings::SettingsMap& map);
QSettings::SettingsMap Decode(const QByteArray& text);
bool Read(QIODevice& device, QSettings::SettingsMap& map);
bool Write(QIODevice& device, const QSettings::SettingsMap& map);
// The QSettings format that uses this codec for ".conf" files.
QSettings::Format Format();
} // namespace IniCodec
