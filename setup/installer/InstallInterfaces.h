#pragma once
#include <string>

// What the installer needs of its dialogs: the path buffer, the progress bar, the folder dialog.

// Every path of the installer lives in a buffer of this many bytes: at most 199 and a NUL.
inline constexpr int kPathSize = 200;
using PathBuffer = char[kPathSize];

// The progress dialog's bar and three status lines.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void SetPos(int position) = 0;
    virtual void SetStepLine(const std::string& text) = 0;
    virtual void SetFileLine(const std::string& text) = 0;
};

// The installation directory dialog: shows pathBuffer, leaves the edited text in it (at most
// 199 bytes) and returns IDOK or IDCANCEL.
class InstallDirDialog {
public:
    virtual ~InstallDirDialog() = default;
    virtual int Run(PathBuffer& pathBuffer) = 0;
};
