/*
 * Builds a complete fake surrounding for one Installer: in-memory files, recorded prompts and
 * progress, and a scripted directory dialog. A test queues dialog rounds with Type or Continue,
 * runs the installer's steps, then compares what the recorders hold. Rounds must be queued before
 * ChooseDirectory runs, because the dialog takes them from the front and cancels once none are
 * left.
 */
#pragma once
#include "FixedText.h"
#include "Installer.h"
#include "MemoryFiles.h"
#include "RecordingPrompts.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers the directory dialog from a script: each step may type a path, then ends the
// dialog; an empty script cancels.
struct ScriptedDirectoryDialog final : InstallDirDialog {
    struct Step {
        std::optional<std::string> typed;
        int result = IDOK;
    };
    std::deque<Step> steps;
    std::vector<std::string> shown;

    int Run(PathBuffer& pathBuffer) override {
        shown.emplace_back(pathBuffer);
        if (steps.empty())
            return IDCANCEL;
        const Step step = steps.front();
        steps.pop_front();
        // Without a typed path the buffer stays as the installer filled it, like pressing Continue
        // on the shown path.
        if (step.typed)
            CopyToFixed(pathBuffer, *step.typed);
        return step.result;
    }
};

struct RecordingProgress final : Progress {
    std::vector<int> positions;
    std::vector<std::string> stepLines;
    std::vector<std::string> fileLines;
    void SetPos(int position) override { positions.push_back(position); }
    void SetStepLine(const std::string& text) override { stepLines.push_back(text); }
    void SetFileLine(const std::string& text) override { fileLines.push_back(text); }
};

// Setup started in C:\Setup beside both files, system directory C:\WINNT\system32, user anna.
struct InstallerHarness {
    MemoryFiles files;
    RecordingPrompts prompts;
    RecordingProgress progress;
    ScriptedDirectoryDialog dialog;
    // It is handed the four members above, so they must stay declared before it.
    Installer installer{files, prompts, progress, dialog};

    InstallerHarness() {
        files.SetCurrentDirectory("C:\\Setup");
        files.WriteFile("C:\\Setup\\Dazuvuz.exe", "program");
        files.WriteFile("C:\\Setup\\Readme.txt", "manual");
        files.MakeDirectories("C:\\WINNT\\system32");
    }
    void Type(const std::string& path, int result = IDOK) { dialog.steps.push_back({path, result}); }
    void Continue() { dialog.steps.push_back({std::nullopt, IDOK}); }
};
