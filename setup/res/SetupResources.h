/*
 * Gives the dialogs, icons and controls of Setup their ids and declares the functions that return
 * the dialog layouts.
 */
#pragma once
#include "DialogResults.h"
#include "DialogTemplate.h"

#include <vector>

// The installer's dialog resources and control ids.
enum SetupDialogId {
    IDD_SETUP_ABOUT = 100,
    IDD_SETUP = 102,
    IDD_PROGRESS = 130,
    IDD_SUCCESS = 131,
    IDD_ERROR = 132,
    IDD_INSTALL_DIR = 133,
};
// The layouts repeat this number as the text "128" in their icon controls, so both must change
// together.
inline constexpr int IDI_SETUP = 128;
inline constexpr int IDC_SKULL = 129;

enum SetupControlId {
    IDC_STEP_LINE = 1007,
    IDC_FILE_LINE = 1008,
    // The same number as IDC_FILE_LINE does no harm, as the two controls are on different dialogs
    // and each dialog looks up its own.
    IDC_PROMPT = 1008,
    IDC_THIRD_LINE = 1009,
    IDC_SETUP_ABOUT = 1010,
    IDC_PROGRESS_BAR = 1011,
    IDC_PATH = 1018,
};

const DialogTemplate& SetupAboutTemplate();
const DialogTemplate& SetupTemplate();
const DialogTemplate& ProgressTemplate();
const DialogTemplate& SuccessTemplate();
const DialogTemplate& ErrorTemplate();
const DialogTemplate& InstallDirTemplate();
std::vector<const DialogTemplate*> SetupTemplates();
