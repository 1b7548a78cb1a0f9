#include "ConfFile.h"

#include "Utf8Sequence.h"

#include <cstdio>

namespace {
bool IsPlainKeyByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

void AppendHex(std::string& out, char prefix1, char prefix2, unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    if (prefix1)
        out += prefix1;
    if (prefix2)
        out += prefix2;
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void AppendKey(std::string& out, std::string_view key) {
    for (char c : key) {
        if (IsPlainKeyByte(c))
            out += c;
        else
            AppendHex(out, '%', 0, static_cast<unsigned char>(c));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string DecodeKey(std::string_view key) {
    std::string decoded;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '%' && i + 2 < key.size()) {
            const int high = HexValue(key[i + 1]);
            const int low = HexValue(key[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += key[i];
    }
    return decoded;
}

bool IsPlainValueByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

void AppendValue(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Ordinary characters go over in runs; only blanks at either end need a mark.
        std::size_t run = i;
        while (run < value.size() && IsPlainValueByte(value[run]) &&
               !(value[run] == ' ' && (run == 0 || run + 1 == value.size())))
            ++run;
        if (run > i) {
            out.append(value.substr(i, run - i));
            i = run - 1;
            continue;
        }
        const char c = value[i];
        const auto byte = static_cast<unsigned char>(c);
        const bool edge = i == 0 || i + 1 == value.size();
        if (byte >= 0x21 && byte < 0x7F && c != '\\') {
            out += c;
        } else if (c == ' ') {
            out += edge ? "\\s" : " ";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(value, i) : 0; length > 0) {
            out.append(value.substr(i, length));
            i += length - 1;
        } else {
            AppendHex(out, '\\', 'x', byte);
        }
    }
}

std::string DecodeValue(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs without escapes go over whole; a backslash at the very end stands for itself.
        const std::size_t escape = text.find('\\', i);
        if (escape == std::string_view::npos || escape + 1 == text.size()) {
            value.append(text.substr(i));
            break;
        }
        value.append(text.substr(i, escape - i));
        i = escape + 1;
        const char code = text[i];
        switch (code) {
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case 's':
            value += ' ';
            break;
        case 'x': {
            const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                value += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                value += 'x';
            }
            break;
        }
        default:
            value += code;
            break;
        }
        ++i;
    }
    return value;
}
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks around keys, values and whole lines are layout, not content: the writer marks a
// value's own blanks at either end with an escape.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes the first line off text; a line ends with LF, CR LF or CR alone.
std::string_view NextLine(std::string_view& text) {
    // A plain scan: find_first_of looks each byte up in the set, about ten times slower.
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    if (end == text.size()) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
    return line;
}
} // namespace

namespace ConfFile {

std::string Encode(const Values& values) {
    std::string text;
    std::size_t estimate = 64;
    for (const auto& [path, value] : values)
        estimate += path.size() + value.size() + 8;
    text.reserve(estimate);
    std::string section;
    bool first = true;
    for (const auto& [path, value] : values) {
        const std::size_t slash = path.find('/');
        const std::string_view pathSection =
            slash == std::string::npos ? "General" : std::string_view(path).substr(0, slash);
        const std::string_view key =
            slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
        if (first || pathSection != section) {
            if (!first)
                text += '\n';
            first = false;
            section = pathSection;
            text += '[';
            AppendKey(text, section);
            text += "]\n";
        }
        AppendKey(text, key);
        text += '=';
        AppendValue(text, value);
        text += '\n';
    }
    return text;
}

Values Decode(std::string_view text) {
    Values values;
    std::string section;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    while (!text.empty()) {
        const std::string_view line = Trimmed(NextLine(text));
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = DecodeKey(Trimmed(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string_view key = equals == std::string_view::npos ? "" : Trimmed(line.substr(0, equals));
        if (key.empty())
            continue;
        std::string name = DecodeKey(key);
        std::string path;
        if (!section.empty() && section != "General")
            path.append(section).append("/");
        path.append(name);
        values[std::move(path)] = DecodeValue(Trimmed(line.substr(equals + 1)));
    }
    return values;
}

} // namespace ConfFile
