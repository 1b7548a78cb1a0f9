#include "SetupResources.h"

#include "IconPictures.h"

namespace {
#include "icons/128-16.xpm"
#include "icons/128-32.xpm"
#include "icons/129-cursor.xpm"

constexpr IconPicture kIcons[] = {
    {IDI_SETUP, 32, setup_32}, {IDI_SETUP, 16, setup_16}, {IDC_SKULL, 32, skull}};

// Handed over before main runs; this file is always linked, since it holds the templates.
[[maybe_unused]] const bool iconsAdded = (AddIconPictures(kIcons), true);
} // namespace

using K = ControlKind;
namespace S = ControlStyle;
namespace D = DialogStyle;

const DialogTemplate& SetupAboutTemplate() {
    static const DialogTemplate dialog{
        IDD_SETUP_ABOUT,
        "About Setup",
        325,
        141,
        "MS Sans Serif",
        8,
        D::SystemMenu,
        {
            {IDC_STATIC, K::Static, "SETUP", 100, 20, 119, 8, S::Center},
            {IDC_STATIC, K::Static, "Version 1.0 (32 bit) for Windows NT", 103, 55, 119, 8, S::Center},
            {IDC_STATIC, K::Static, "(C) 1997-98", 103, 70, 119, 8, S::Center},
            {IDC_STATIC, K::Static, "Ruvello by Brannik", 103, 85, 119, 8, S::Center},
            {IDOK, K::DefPushButton, "OK", 136, 110, 50, 20, S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 305, 35},
            {IDC_STATIC, K::GroupBox, "", 10, 45, 305, 55},
            {IDC_STATIC, K::Icon, "128", 62, 110, 0, 0},
            {IDC_STATIC, K::Icon, "128", 242, 110, 0, 0},
        }};
    return dialog;
}

const DialogTemplate& SetupTemplate() {
    static const DialogTemplate dialog{
        IDD_SETUP,
        "Setup",
        285,
        138,
        "MS Sans Serif",
        8,
        D::AppWindow | D::Visible,
        {
            {IDOK, K::DefPushButton, "Start", 20, 105, 40, 14, S::Group | S::TabStop},
            {IDCANCEL, K::PushButton, "Cancel", 70, 105, 40, 14, S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 265, 80},
            {IDC_STATIC, K::GroupBox, "", 10, 90, 265, 40},
            {IDC_STATIC, K::Icon, "128", 134, 102, 0, 0},
            {IDC_SETUP_ABOUT, K::PushButton, "About", 225, 105, 40, 14, S::TabStop},
            // Placed by pixels (20, 30)-(408, 66) of 6 x 13 base units in the original; its
            // text is set when the dialog opens.
            {IDC_PROMPT, K::Static, "", 13, 18, 258, 22, S::Center},
        }};
    return dialog;
}

const DialogTemplate& ProgressTemplate() {
    static const DialogTemplate dialog{IDD_PROGRESS,
                                       "Installation",
                                       269,
                                       113,
                                       "MS Sans Serif",
                                       8,
                                       D::None,
                                       {
                                           {IDC_STATIC, K::GroupBox, "", 10, 5, 250, 100},
                                           {IDC_PROGRESS_BAR, K::ProgressBar, "", 92, 80, 85, 14, S::Border},
                                           {IDC_STEP_LINE, K::Static, "", 22, 20, 225, 8, S::Center},
                                           {IDC_FILE_LINE, K::Static, "", 22, 40, 225, 8, S::Center},
                                           {IDC_THIRD_LINE, K::Static, "", 22, 60, 225, 8, S::Center},
                                           {IDC_STATIC, K::Icon, "128", 41, 77, 0, 0},
                                           {IDC_STATIC, K::Icon, "128", 210, 77, 0, 0},
                                       }};
    return dialog;
}

const DialogTemplate& SuccessTemplate() {
    static const DialogTemplate dialog{
        IDD_SUCCESS,
        "Success",
        265,
        108,
        "MS Sans Serif",
        8,
        D::None,
        {
            {IDC_STATIC, K::Static,
             "Installation of Ruvello was successful.\n\nYou can now start the application.", 20, 20, 225, 25,
             S::Center},
            {IDOK, K::DefPushButton, "OK", 107, 75, 50, 14, S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 245, 50},
            {IDC_STATIC, K::GroupBox, "", 10, 60, 245, 40},
            {IDC_STATIC, K::Icon, "128", 50, 72, 0, 0},
            {IDC_STATIC, K::Icon, "128", 196, 72, 0, 0},
        }};
    return dialog;
}

const DialogTemplate& ErrorTemplate() {
    static const DialogTemplate dialog{
        IDD_ERROR,
        "Error",
        279,
        113,
        "MS Sans Serif",
        8,
        D::None,
        {
            {IDC_STATIC, K::Static,
             "The installation was not successful and will be aborted.\n\nPlease remove the reason for the "
             "error "
             "and try again.",
             20, 20, 240, 30, S::Center},
            {IDOK, K::DefPushButton, "OK", 115, 80, 50, 14, S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 260, 55},
            {IDC_STATIC, K::GroupBox, "", 10, 65, 260, 40},
            {IDC_STATIC, K::Icon, "128", 53, 77, 0, 0},
            {IDC_STATIC, K::Icon, "128", 209, 77, 0, 0},
        }};
    return dialog;
}

const DialogTemplate& InstallDirTemplate() {
    static const DialogTemplate dialog{
        IDD_INSTALL_DIR,
        "Installation directory",
        357,
        116,
        "MS Sans Serif",
        8,
        D::SystemMenu,
        {
            {IDOK, K::DefPushButton, "Continue installation", 83, 90, 90, 14, S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 335, 70},
            {IDC_STATIC, K::Static,
             "Ruvello will be installed to the following directory. You can alter the path if you wish to "
             "install "
             "the software into another directory.",
             20, 20, 315, 20},
            {IDCANCEL, K::PushButton, "Cancel", 183, 90, 90, 14, S::TabStop},
            {IDC_PATH, K::Edit, "", 20, 50, 315, 14, S::Border | S::AutoHScroll | S::TabStop},
        }};
    return dialog;
}

std::vector<const DialogTemplate*> SetupTemplates() {
    return {&SetupAboutTemplate(), &SetupTemplate(), &ProgressTemplate(),
            &SuccessTemplate(),    &ErrorTemplate(), &InstallDirTemplate()};
}
