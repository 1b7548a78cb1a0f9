#pragma once
#include <string_view>

// Reads an edit's text as a signed integer the way the dialogs always have: leading blanks
// skipped, an optional minus sign, then decimal digits. Text that is not a number gives 0;
// characters after the digits are ignored; the value wraps to 32 bits.
int ParseDlgItemInt(std::string_view text);
