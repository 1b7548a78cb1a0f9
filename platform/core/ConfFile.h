#pragma once
#include <map>
#include <string>
#include <string_view>

// The store file's text: "[Section]" lines, then "key=value" lines. Keys are percent-encoded
// where they hold anything but letters, digits, "_", "-" and "."; values keep their bytes,
// with line breaks, tabs, backslashes, blanks at either end and bytes that are not UTF-8
// written as backslash escapes. Values are addressed as "Section/key". The reader also takes
// what a text editor may make of the file: a byte-order mark, CR LF or CR line ends, blanks
// around lines, keys and values, ";" or "#" comment lines, and a ";" comment after a section
// header. Section and key names are compared without regard to the case of ASCII letters, as
// profile files and common INI readers do: "[configuration]" is the
// section "Configuration".
namespace ConfFile {
// Orders "Section/key" paths with ASCII letters compared without regard to case.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using Values = std::map<std::string, std::string, NameLess>;
std::string Encode(const Values& values);
Values Decode(std::string_view text);
// Whether text holds anything but blank lines, comment lines, section headers and a byte-order
// mark: a file that holds something but yields no value that is looked for is damaged, not new.
bool HoldsContent(std::string_view text);
} // namespace ConfFile
