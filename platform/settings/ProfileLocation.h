#pragma once
#include <filesystem>
#include <string>

// Where a program's profile store lives for the current user:
// <config folder>/<maker>/<application>.conf, with the config folder of the desktop
// ($XDG_CONFIG_HOME when it holds an absolute path, else ~/.config; Qt's test folder in Qt's
// test mode). Paths are the bytes the system gave, also where they are not UTF-8.
std::filesystem::path ProfileFilePath(const std::string& maker, const std::string& application);

// The running program file's name without its last extension ("Dazuvuz" for Dazuvuz.exe), as
// the bytes of the file system's name for it.
std::string ProgramBaseName();
