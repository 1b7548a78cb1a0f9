#pragma once
#include "Installer.h"

// The installation after Start, as the progress dialog shows it: the directory, the two files,
// then the question about a copy in the autostart folder and the closing message, which says
// whether the program will start by itself. True when the files are installed; false sends
// the user to the error dialog.
bool RunInstallation(Installer& installer, Progress& progress, Prompts& prompts);
