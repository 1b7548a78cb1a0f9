#pragma once
#include <optional>
#include <string>

// The desktop entry that starts the program at log-on from the desktop's autostart folder:
// Type, Name, Exec with the program's path quoted as the desktop entry format wants, Icon,
// and the flag that keeps the entry enabled. None when the path cannot be written into an
// entry that a desktop starts: an entry is UTF-8 text without control characters (line
// feed, tab and carriage return have escapes).
std::optional<std::string> AutostartDesktopEntry(const std::string& programPath);

// One argument of an Exec line: quoted, with the characters that the format reserves inside
// quotes escaped, "%" doubled, and the escapes of a string value applied on top.
std::string ExecArgument(const std::string& argument);
