#include "SetupResources.h"

#include "IconPictures.h"
#include "InstallInterfaces.h"
#include "SetupTexts.h"

namespace {
#include "icons/128-16.xpm"
#include "icons/128-32.xpm"
#include "icons/129-cursor.xpm"

// An id may stand here more than once, with one picture for each size, so a picture is looked up
// by id and size together, as the background window does for the skull at 32. The arrays named in
// the rows are defined by the XPM files, which are C source; including them inside the unnamed
// namespace keeps their names out of other translation units.
constexpr IconPicture kIcons[] = {
    {IDI_SETUP, 32, setup_32}, {IDI_SETUP, 16, setup_16}, {IDC_SKULL, 32, skull}};

// Handed over before main runs; this file is always linked, since it holds the templates.
[[maybe_unused]] const bool iconsAdded = (AddIconPictures(kIcons), true);
} // namespace

using K = ControlKind;
namespace S = ControlStyle;
namespace D = DialogStyle;

// One control to a row, its place on the row's second line where the first is full; clang-format
// would give every field a line of its own.
// clang-format off
const DialogTemplate& SetupAboutTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_SETUP_ABOUT,
        .caption = "About Setup",
        .width = 325,
        .height = 141,
        .pointSize = 8,
        .style = D::SystemMenu,
        .controls = {
            {.kind = K::Static, .text = "SETUP",
             .x = 100, .y = 20, .width = 119, .height = 8, .style = S::Center},
            {.kind = K::Static, .text = "Version 1.0 (32 bit) for Windows NT",
             .x = 103, .y = 55, .width = 119, .height = 8, .style = S::Center},
            {.kind = K::Static, .text = "(C) 1997-98",
             .x = 103, .y = 70, .width = 119, .height = 8, .style = S::Center},
            {.kind = K::Static, .text = "Ruvello by Brannik",
             .x = 103, .y = 85, .width = 119, .height = 8, .style = S::Center},
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 136, .y = 110, .width = 50, .height = 20, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 305, .height = 35},
            {.kind = K::GroupBox, .x = 10, .y = 45, .width = 305, .height = 55},
            {.kind = K::Icon, .text = "128", .x = 62, .y = 110, .accessibleName = kProgramIconName},
            {.kind = K::Icon, .text = "128", .x = 242, .y = 110, .accessibleName = kProgramIconName},
        }};
    return dialog;
}

const DialogTemplate& SetupTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_SETUP,
        .caption = kSetupCaption,
        .width = 285,
        .height = 138,
        .pointSize = 8,
        .controls = {
            {.id = IDOK, .kind = K::DefPushButton, .text = "Start",
             .x = 20, .y = 105, .width = 40, .height = 14, .style = S::TabStop},
            {.id = IDCANCEL, .kind = K::PushButton, .text = "Cancel",
             .x = 70, .y = 105, .width = 40, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 265, .height = 80},
            {.kind = K::GroupBox, .x = 10, .y = 90, .width = 265, .height = 40},
            {.kind = K::Icon, .text = "128", .x = 134, .y = 102, .accessibleName = kProgramIconName},
            {.id = IDC_SETUP_ABOUT, .kind = K::PushButton, .text = "About",
             .x = 225, .y = 105, .width = 40, .height = 14, .style = S::TabStop},
            // Placed by pixels (20, 30)-(408, 66) of 6 x 13 base units in the original; its
            // text is set when the dialog opens.
            {.id = IDC_PROMPT, .kind = K::Static,
             .x = 13, .y = 18, .width = 258, .height = 22, .style = S::Center},
        }};
    return dialog;
}

const DialogTemplate& ProgressTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_PROGRESS,
        .caption = "Installation",
        .width = 269,
        .height = 113,
        .pointSize = 8,
        .style = D::None,
        .controls = {
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 250, .height = 100},
            {.id = IDC_PROGRESS_BAR, .kind = K::ProgressBar,
             .x = 92, .y = 80, .width = 85, .height = 14},
            {.id = IDC_STEP_LINE, .kind = K::Static,
             .x = 22, .y = 20, .width = 225, .height = 8, .style = S::Center},
            {.id = IDC_FILE_LINE, .kind = K::Static,
             .x = 22, .y = 40, .width = 225, .height = 8, .style = S::Center},
            {.id = IDC_THIRD_LINE, .kind = K::Static,
             .x = 22, .y = 60, .width = 225, .height = 8, .style = S::Center},
            {.kind = K::Icon, .text = "128", .x = 41, .y = 77, .accessibleName = kProgramIconName},
            {.kind = K::Icon, .text = "128", .x = 210, .y = 77, .accessibleName = kProgramIconName},
        }};
    return dialog;
}

const DialogTemplate& SuccessTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_SUCCESS,
        .caption = "Success",
        .width = 265,
        .height = 108,
        .pointSize = 8,
        .style = D::None,
        .controls = {
            {.kind = K::Static,
             .text = "Installation of Ruvello was successful.\n\nYou can now start the application.",
             .x = 20, .y = 20, .width = 225, .height = 25, .style = S::Center},
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 107, .y = 75, .width = 50, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 245, .height = 50},
            {.kind = K::GroupBox, .x = 10, .y = 60, .width = 245, .height = 40},
            {.kind = K::Icon, .text = "128", .x = 50, .y = 72, .accessibleName = kProgramIconName},
            {.kind = K::Icon, .text = "128", .x = 196, .y = 72, .accessibleName = kProgramIconName},
        }};
    return dialog;
}

const DialogTemplate& ErrorTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_ERROR,
        .caption = "Error",
        .width = 279,
        .height = 113,
        .pointSize = 8,
        .style = D::None,
        .controls = {
            {.kind = K::Static,
             .text = "The installation was not successful and will be aborted.\n\n"
                     "Please remove the reason for the error and try again.",
             .x = 20, .y = 20, .width = 240, .height = 30, .style = S::Center},
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 115, .y = 80, .width = 50, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 260, .height = 55},
            {.kind = K::GroupBox, .x = 10, .y = 65, .width = 260, .height = 40},
            {.kind = K::Icon, .text = "128", .x = 53, .y = 77, .accessibleName = kProgramIconName},
            {.kind = K::Icon, .text = "128", .x = 209, .y = 77, .accessibleName = kProgramIconName},
        }};
    return dialog;
}

const DialogTemplate& InstallDirTemplate() {
    static const DialogTemplate dialog{
        .id = IDD_INSTALL_DIR,
        .caption = "Installation directory",
        .width = 357,
        .height = 116,
        .pointSize = 8,
        .style = D::SystemMenu,
        .controls = {
            {.id = IDOK, .kind = K::DefPushButton, .text = "Continue installation",
             .x = 83, .y = 90, .width = 90, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 335, .height = 70},
            {.kind = K::Static,
             .text = "Ruvello will be installed to the following directory. You can alter the path if you "
                     "wish to install the software into another directory.",
             .x = 20, .y = 20, .width = 315, .height = 20},
            {.id = IDCANCEL, .kind = K::PushButton, .text = "Cancel",
             .x = 183, .y = 90, .width = 90, .height = 14, .style = S::TabStop},
            {.id = IDC_PATH, .kind = K::Edit,
             .x = 20, .y = 50, .width = 315, .height = 14, .style = S::AutoHScroll | S::TabStop,
             .maxBytes = kPathSize - 1},
        }};
    return dialog;
}

// clang-format on

std::vector<const DialogTemplate*> SetupTemplates() {
    // Building the list builds every template that has not been used yet. The pointers are never
    // null, and the caller must not delete them, since they point to the static objects. A new
    // template has to be added here by hand to be part of the list.
    return {&SetupAboutTemplate(), &SetupTemplate(), &ProgressTemplate(),
            &SuccessTemplate(),    &ErrorTemplate(), &InstallDirTemplate()};
}
