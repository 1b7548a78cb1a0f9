#pragma once
#include "CSetupBackgroundWnd.h"
#include "Files.h"
#include "Prompts.h"

#include <memory>

// Runs the whole installation as one sequence of modal steps behind the background window:
// start dialog, installation directory, file copies, the autostart question, and the
// closing success or error dialog.
class CSetupApp {
public:
    // prompts: where every beep and box goes; none means real message boxes.
    explicit CSetupApp(Files& files, Prompts* prompts = nullptr);
    ~CSetupApp();

    bool InitInstance();
    CSetupBackgroundWnd* Background() const { return background.get(); }

private:
    Files& files;
    Prompts* prompts;
    std::unique_ptr<CSetupBackgroundWnd> background;
};
