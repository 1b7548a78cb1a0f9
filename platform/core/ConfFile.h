#pragma once
#include <map>
#include <string>
#include <string_view>

// The store file's text: "[Section]" lines, then "key=value" lines. Keys are percent-encoded
// where they hold anything but letters, digits, "_", "-" and "."; values keep their bytes,
// with line breaks, tabs, backslashes, blanks at either end and bytes that are not UTF-8
// written as backslash escapes. Values are addressed as "Section/key". The reader also takes
// what a text editor may make of the file: a byte-order mark, CR LF or CR line ends, blanks
// around lines, keys and values, and ";" or "#" comment lines.
namespace ConfFile {
using Values = std::map<std::string, std::string>;
std::string Encode(const Values& values);
Values Decode(std::string_view text);
} // namespace ConfFile
