#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

// The store file's text: "[Section]" lines, then "key=value" lines. Names are percent-encoded
// where they hold anything but letters, digits, "_", "-" and "."; values keep their bytes,
// with line breaks, tabs, backslashes, blanks at either end and bytes that are not UTF-8
// written as backslash escapes. The reader also takes what a text editor may make of the file:
// a byte-order mark, CR LF or CR line ends, blanks around lines, keys and values, ";" or "#"
// comment lines, and a ";" comment after a section header. Section and key names are compared
// without regard to the case of ASCII letters, as profile files and common INI readers do:
// "[configuration]" is the section "Configuration". The keys of [General], or of lines before
// any header, are general ones, and such a key that holds a "/" names the key after it in the
// section before it: "Dazuvuzs%2FDazuvuzName0" under [General] is "DazuvuzName0" of [Dazuvuzs].
// Where two lines name the same value (in any letter case, or in both spellings), the first one
// counts, as the Windows profile functions read it.
//
// Reading takes time and memory in proportion to the text: a section's name is kept once
// however many keys follow it.
namespace ConfFile {
// Orders names with ASCII letters compared without regard to case.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using Keys = std::map<std::string, std::string, NameLess>;
struct Values {
    Keys general; // the keys of [General] that name no section
    std::map<std::string, Keys, NameLess> sections;
    bool operator==(const Values&) const = default;
};
const std::string* Find(const Values& values, std::string_view section, std::string_view key);
std::string Encode(const Values& values);
// The lines of the values of sections, as they were written, by their entry. A file written
// again and again mostly holds the lines it held before: the writer takes those as they are.
// An entry's line must be dropped when its value or the spelling of its key changes, and before
// the entry itself is removed.
using KeptLines = std::unordered_map<const Keys::value_type*, std::string>;
std::string Encode(const Values& values, KeptLines& kept);
Values Decode(std::string_view text);
// The values of text, and whether text holds a line that its values do not give back when they
// are written again: a value hidden by an earlier line of the same name, or a line that is
// neither a value, a section header, a comment nor blank.
struct Reading {
    Values values;
    bool dropsLines = false;
};
Reading Read(std::string_view text);
// Whether text holds anything but blank lines, comment lines, section headers and a byte-order
// mark: a file that holds something but yields no value that is looked for is damaged, not new.
bool HoldsContent(std::string_view text);
// Whether a section or a key of text, or a line that is none of the kinds above, has a name that
// begins with prefix, in any letter case and with NUL bytes left out (a file saved as UTF-16).
bool NamesSomethingStartingWith(std::string_view text, std::string_view prefix);
} // namespace ConfFile
