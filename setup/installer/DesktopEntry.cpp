#include "DesktopEntry.h"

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

std::string AutostartDesktopEntry(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Dazuvuz\n"
           "Comment=Pops up your reminder messages when they are due\n"
           "Exec=" +
           ExecArgument(programPath) +
           "\n"
           "Icon=net.ruvello.Dazuvuz\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}
