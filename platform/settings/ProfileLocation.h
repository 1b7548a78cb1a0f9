#pragma once
#include <QString>

#include <filesystem>

// Where a program's profile store lives for the current user:
// <config folder>/<maker>/<application>.conf, with the config folder of the desktop
// (XDG_CONFIG_HOME, normally ~/.config).
std::filesystem::path ProfileFilePath(const QString& maker, const QString& application);
