#pragma once

// The codes a dialog or a message box ends with, which are also the ids of the OK and Cancel
// buttons in the dialog templates.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};
