/*
 * Sounds the beep first, since the modal box blocks until answered.
 */
#include "ErrorReporting.h"

void ShowErrorBox(Prompts& prompts, const std::string& text, const std::string& title) {
    prompts.DazuvuzBeep(MB_ICONEXCLAMATION);
    prompts.DazuvuzBox(text, title, MB_OK | MB_ICONEXCLAMATION);
}
