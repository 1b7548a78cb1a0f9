/*
 * Turns a QSettings map into sectioned text and back, and registers that pair as a QSettings
 * format. Encode groups keys by section and escapes keys and values so that each entry stays on
 * one line; Decode splits at line breaks first and undoes the escapes afterwards. Types are not
 * stored: every decoded value is a byte array, so an integer comes back as its digits and the
 * reader converts it.
 */
#include "IniCodec.h"

#include <QFileDevice>
#include <QMap>

namespace {
// The percent sign, '=', '[' and '/' are not plain, so an encoded key cannot be mistaken for a
// section line or end early at its '='.
bool IsPlainKeyByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Works on UTF-8 bytes: "a b=é" becomes "a%20b%3D%C3%A9". The cast to unsigned keeps bytes from
// 0x80 up from turning negative where char is signed.
QByteArray EncodeKey(const QString& key) {
    QByteArray encoded;
    for (char c : key.toUtf8()) {
        if (IsPlainKeyByte(c))
            encoded += c;
        else
            encoded += '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
    return encoded;
}

QString DecodeKey(const QByteArray& key) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(key));
}

// Length of the valid UTF-8 sequence starting at i, or 0 when it is not one.
int Utf8SequenceAt(const QByteArray& bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the value counts as invalid, which also keeps the loop
    // below inside the array.
    if (length == 0 || i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// Only blanks at the edges are escaped: " a b " becomes "\sa b\s". A lone byte 0xE9 at the end is
// no UTF-8 and becomes "\xe9", while a valid sequence is copied whole.
QByteArray EncodeBytes(const QByteArray& value) {
    QByteArray encoded;
    encoded.reserve(value.size() + 8);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool edge = i == 0 || i == value.size() - 1;
        if (c == '\\')
            encoded += "\\\\";
        else if (c == '\n')
            encoded += "\\n";
        else if (c == '\r')
            encoded += "\\r";
        else if (c == '\t')
            encoded += "\\t";
        else if (c == ' ' && edge)
            encoded += "\\s";
        else if (byte < 0x20 || byte == 0x7F)
            encoded += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else if (byte >= 0x80) {
            const int length = Utf8SequenceAt(value, i);
            if (length == 0) {
                encoded += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
            } else {
                encoded += value.mid(i, length);
                // The loop's own increment adds the last step past the sequence.
                i += length - 1;
            }
        } else
            encoded += c;
    }
    return encoded;
}

QByteArray DecodeBytes(const QByteArray& text) {
    QByteArray value;
    value.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            value += text[i];
            continue;
        }
        const char code = text[++i];
        switch (code) {
        case 'n': value += '\n'; break;
        case 'r': value += '\r'; break;
        case 't': value += '\t'; break;
        case 's': value += ' '; break;
        case 'x':
            // Both digits must lie within the text. If they are missing or not hexadecimal, only
            // the backslash is dropped: "\xZZ" gives "xZZ".
            if (i + 2 < text.size()) {
                bool ok = false;
                const int byte = text.mid(i + 1, 2).toInt(&ok, 16);
                if (ok) {
                    value += static_cast<char>(byte);
                    i += 2;
                    break;
                }
            }
            value += 'x';
            break;
        // Also turns a doubled backslash back into one.
        default: value += code; break;
        }
    }
    return value;
}

QByteArray EncodeValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Int)
        return QByteArray::number(value.toInt());
    // Taken before the general case, since going through QString would replace bytes that are not
    // UTF-8.
    if (value.typeId() == QMetaType::QByteArray)
        return EncodeBytes(value.toByteArray());
    return EncodeBytes(value.toString().toUtf8());
}
} // namespace

namespace IniCodec {

QByteArray Encode(const QSettings::SettingsMap& map) {
    // Group the keys by section, keeping each section's keys in order.
    QMap<QString, QList<QPair<QString, QVariant>>> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Only the first slash divides: "A/b/c" goes to section "A" as key "b/c", written "b%2Fc".
        // A key without a slash gets the empty section, which sorts first and is written as
        // General.
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section].append({key, it.value()});
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += '[' + EncodeKey(section.key().isEmpty() ? QStringLiteral("General") : section.key()) + "]\n";
        for (const auto& [key, value] : section.value())
            text += EncodeKey(key) + '=' + EncodeValue(value) + '\n';
    }
    return text;
}

QSettings::SettingsMap Decode(const QByteArray& text) {
    QSettings::SettingsMap map;
    QString section;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith('[') && line.endsWith(']')) {
            section = DecodeKey(line.mid(1, line.size() - 2));
            if (section == QLatin1String("General"))
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips blank lines, lines without '=' and lines with an empty key.
        if (equals <= 0)
            continue;
        const QString key = DecodeKey(line.left(equals).trimmed());
        // The value starts after the first '=' and is not trimmed, so further equals signs and
        // blanks belong to it.
        const QByteArray value = DecodeBytes(line.mid(equals + 1));
        // When a key occurs twice, the later line wins.
        map.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, QVariant(value));
    }
    return map;
}

bool Read(QIODevice& device, QSettings::SettingsMap& map) {
    map = Decode(device.readAll());
    return true;
}

bool Write(QIODevice& device, const QSettings::SettingsMap& map) {
    const QByteArray text = Encode(map);
    if (device.write(text) != text.size())
        return false;
    // A file device may only have buffered the bytes, so a full disk can show up as late as the
    // flush. Other devices are judged by the byte count alone.
    auto* file = qobject_cast<QFileDevice*>(&device);
    return file == nullptr || (file->flush() && file->error() == QFileDevice::NoError);
}

QSettings::Format Format() {
    // Static, so the format is registered once; each registration would use up another of
    // QSettings' limited custom formats.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), Read, Write);
    return format;
}

} // namespace IniCodec
