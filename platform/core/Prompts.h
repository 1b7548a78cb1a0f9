#pragma once
#include "DialogResults.h"

#include <string>

// Message boxes and beeps: their styles, and the interface the programs show them through.

// Message box styles, with the values the programs were written against.
enum : unsigned {
    MB_OK = 0x0000,
    MB_YESNO = 0x0004,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};

// How the programs talk to the user outside their own dialogs: beeps and message boxes.
// The real one shows windows; tests script the answers and record what was said.
class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void DazuvuzBeep(unsigned type) = 0;
    // Returns IDOK, IDYES or IDNO.
    virtual int DazuvuzBox(const std::string& text, const std::string& title, unsigned style) = 0;
};
