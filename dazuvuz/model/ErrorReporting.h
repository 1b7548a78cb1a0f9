#pragma once
#include "Prompts.h"

#include <string>

// Every error box of the reminder: an exclamation beep, then a modal box with OK and the
// exclamation icon. It leaves globalError alone: a caller whose failure stops all work sets it
// once the box is closed, so ticks inside the box's modal loop still run.
void ShowErrorBox(Prompts& prompts, const std::string& text, const std::string& title);
