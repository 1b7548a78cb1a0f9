#pragma once
#include "CDazuvuzApp.h"

// What the program does from main on: picks the window system, makes the Qt application and
// runs the application object until its main dialog closes. Returns the exit code.
int RunDazuvuz(int argc, char* argv[], CDazuvuzApp& theApp);
