#pragma once
#include "Prompts.h"

#include <string>

// Every error box of the reminder: an exclamation beep, then a modal box with OK and the
// exclamation icon. Returns 1, so callers can store it in globalError.
int ShowErrorBox(Prompts& prompts, const std::string& text, const std::string& title);
