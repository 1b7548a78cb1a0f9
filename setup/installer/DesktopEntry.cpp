#include "DesktopEntry.h"

#include "Utf8Sequence.h"

namespace {
// Inside a quoted Exec argument these four stand for themselves only after a backslash.
bool NeedsQuotedEscape(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Every value of a desktop entry is read with these escapes first.
std::string EscapedValue(const std::string& text) {
    std::string value;
    for (char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}
} // namespace

std::string ExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        if (NeedsQuotedEscape(c))
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    return EscapedValue(quoted);
}

namespace {
// Well-formed UTF-8 also excludes overlong forms, surrogates and code points above U+10FFFF,
// which the second byte of a sequence shows.
bool SecondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

bool CanBeWrittenInAnEntry(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8SequenceAt(text, i);
            if (length == 0 || !SecondByteFits(byte, static_cast<unsigned char>(text[i + 1])))
                return false;
            i += length;
            continue;
        }
        if ((byte < 0x20 && byte != '\n' && byte != '\t' && byte != '\r') || byte == 0x7F)
            return false;
        ++i;
    }
    return !text.empty();
}

// Desktops built on GLib look for the program named first in Exec before they expand "%%",
// so a program path holding "%" would never be found there. A shell starts it instead, which
// takes the path as its $0 and runs it as it stands; env could not, as it takes an argument
// holding "=" for a variable to set.
std::string ExecLine(const std::string& programPath) {
    std::string argument = ExecArgument(programPath);
    if (programPath.find('%') == std::string::npos)
        return argument;
    return "sh -c " + ExecArgument("exec \"$0\"") + " " + argument;
}
} // namespace

std::optional<std::string> AutostartDesktopEntry(const std::string& programPath) {
    if (!CanBeWrittenInAnEntry(programPath))
        return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Dazuvuz\n"
           "Comment=Pops up your reminder messages when they are due\n"
           "Exec=" +
           ExecLine(programPath) +
           "\n"
           "Icon=net.ruvello.Dazuvuz\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}
