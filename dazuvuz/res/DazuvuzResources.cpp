#include "DazuvuzResources.h"

#include "IconPictures.h"

namespace {
#include "icons/128-16.xpm"
#include "icons/128-32.xpm"

constexpr IconPicture kIcons[] = {{IDI_PROGRAM, 32, dazuvuz_32}, {IDI_PROGRAM, 16, dazuvuz_16}};

// Handed over before main runs; this file is always linked, since it holds the templates.
[[maybe_unused]] const bool iconsAdded = (AddIconPictures(kIcons), true);
} // namespace

using K = ControlKind;
namespace S = ControlStyle;
namespace D = DialogStyle;

const DialogTemplate& AboutTemplate() {
    static const DialogTemplate dialog{
        IDD_ABOUTBOX,
        "About",
        219,
        141,
        "MS Sans Serif",
        8,
        D::SystemMenu,
        {
            {IDOK, K::DefPushButton, "OK", 85, 120, 50, 14, S::Group | S::TabStop},
            {IDC_STATIC, K::Static, "Ruvello", 10, 10, 200, 10, S::Center},
            {IDC_STATIC, K::Icon, "128", 99, 90, 0, 0},
            {IDC_STATIC, K::Static, kCopyrightLine, 9, 45, 200, 10, S::Center},
            {IDC_STATIC, K::Static, "Version 1.0", 10, 30, 200, 10, S::Center},
            {IDC_STATIC, K::Static, "For more information see README.TXT.", 10, 70, 200, 8, S::Center},
        }};
    return dialog;
}

const DialogTemplate& MainTemplate() {
    static const DialogTemplate dialog{
        IDD_MAIN,
        "Dazuvuz",
        317,
        236,
        "MS Sans Serif",
        8,
        D::SystemMenu | D::MinimizeBox,
        {
            {IDC_ACTIVATE, K::AutoCheckBox, "Activate messages", 20, 15, 75, 10, S::Group | S::TabStop},
            {IDC_LIST, K::ListBox, "", 20, 45, 275, 40,
             S::Sort | S::UseTabStops | S::Notify | S::Border | S::VScroll | S::Group | S::TabStop},
            {IDC_ADD, K::PushButton, "Add message ...", 20, 95, 80, 14, S::Group | S::TabStop},
            {IDC_DELETE, K::PushButton, "Delete marked message", 110, 115, 85, 14, S::TabStop},
            {IDC_CLEAR_ALL, K::PushButton, "Clear all messages", 20, 115, 80, 14, S::TabStop},
            {IDOK, K::DefPushButton, "Exit", 20, 200, 50, 14, S::Group | S::TabStop},
            {IDC_MINIMIZE, K::PushButton, "Minimize", 80, 200, 50, 14, S::TabStop},
            {IDC_LIST_LABEL, K::Static, "Current messages:", 20, 35, 60, 8, S::Group},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 295, 135},
            {IDC_STATIC, K::GroupBox, "", 10, 185, 295, 40},
            {IDC_SHOW_TOOLTIPS, K::AutoCheckBox, "Show tooltips", 105, 160, 55, 10, S::TabStop},
            {IDC_COPY, K::PushButton, "Copy marked message ...", 205, 95, 90, 14, S::TabStop},
            {IDC_EDIT, K::PushButton, "Edit marked message ...", 110, 95, 85, 14, S::TabStop},
            {IDC_CONFIRM_DELETIONS, K::AutoCheckBox, "Confirm deletions", 20, 160, 69, 10, S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 145, 295, 35},
            {IDC_ABOUT, K::PushButton, "About ...", 245, 200, 50, 14, S::TabStop},
            {IDC_SHOW_MINIMIZED, K::AutoCheckBox, "Show minimized on start", 180, 160, 91, 10, S::TabStop},
        }};
    return dialog;
}

const DialogTemplate& EditTemplate() {
    static const DialogTemplate dialog{
        IDD_EDIT,
        "Edit message",
        397,
        281,
        "MS Sans Serif",
        8,
        D::SystemMenu,
        {
            {IDOK, K::DefPushButton, "OK", 20, 245, 50, 14, S::Group | S::TabStop},
            {IDCANCEL, K::PushButton, "Cancel", 80, 245, 50, 14, S::TabStop},
            {IDC_NAME, K::Edit, "", 20, 30, 215, 14, S::Border | S::Group | S::TabStop},
            {IDC_TEXT, K::Edit, "", 20, 65, 215, 40, S::Border | S::TabStop | S::MultiLine | S::WantReturn},
            {IDC_ACTIVE, K::AutoCheckBox, "Active message", 20, 115, 70, 10, S::TabStop},
            {IDC_DAY, K::Edit, "", 362, 17, 15, 14, S::Border | S::Group | S::TabStop},
            {IDC_MONTH, K::Edit, "", 362, 32, 15, 14, S::Border | S::TabStop},
            {IDC_YEAR, K::Edit, "", 355, 47, 22, 14, S::Border | S::TabStop},
            {IDC_HOUR, K::Edit, "", 362, 82, 15, 14, S::Border | S::Group | S::TabStop | S::AutoHScroll},
            {IDC_MINUTE, K::Edit, "", 362, 97, 15, 14, S::Border | S::TabStop | S::AutoHScroll},
            {IDC_SHOW_DAYS, K::Edit, "", 81, 152, 19, 14, S::Border | S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 235, 130},
            {IDC_STATIC, K::Static, "Name of message:", 20, 20, 70, 8, S::Group},
            {IDC_STATIC, K::Static, "Dazuvuz text:", 20, 55, 70, 8, S::Group},
            {IDC_STATIC, K::GroupBox, "", 10, 230, 375, 40},
            {IDC_DAY_LABEL, K::Static, "Day (1 <= day <= 31):", 265, 20, 75, 8, S::Group},
            {IDC_MONTH_LABEL, K::Static, "Month (1 <= month <= 12):", 265, 35, 84, 8, S::Group},
            {IDC_YEAR_LABEL, K::Static, "Year (format YYYY):", 265, 50, 85, 8, S::Group},
            {IDC_STATIC, K::GroupBox, " Date ", 255, 5, 130, 60},
            {IDC_STATIC, K::GroupBox, " Time ", 255, 70, 130, 65},
            {IDC_STATIC, K::Static, "Hour (0 <= hour <= 23):", 265, 85, 80, 8, S::Group},
            {IDC_STATIC, K::Static, "Minute (0 <= minute <= 59):", 265, 100, 90, 8, S::Group},
            {IDC_STATIC, K::GroupBox, "", 10, 140, 375, 45},
            {IDC_SHOW_FOR_LABEL, K::Static, "Show message for", 20, 155, 60, 8, S::Group},
            {IDC_DAYS_AFTER_LABEL, K::Static,
             "days after selected time (0 <= time <= 366, 0 = only on selected day).", 103, 155, 216, 8,
             S::Group},
            {IDC_STATIC, K::Static, "Show message every", 20, 170, 70, 8, S::Group},
            {IDC_REPEAT, K::Edit, "", 90, 167, 15, 14, S::Border | S::TabStop},
            {IDC_STATIC, K::Static, "minutes (0 <= time <= 59, 0 = just once).", 108, 170, 127, 8, S::Group},
            {IDC_STATIC, K::GroupBox, "", 10, 190, 375, 35},
            {IDC_EVERY_DAY, K::AutoCheckBox, "Show message every day at specified time.", 20, 205, 155, 10,
             S::TabStop},
            {IDC_EVERY_DAY_NOTE, K::Static, "", 265, 20, 110, 40, S::Group},
        }};
    return dialog;
}

const DialogTemplate& ShowTemplate() {
    static const DialogTemplate dialog{
        IDD_SHOW,
        "Dazuvuz",
        392,
        156,
        "MS Sans Serif",
        8,
        D::SystemMenu | D::StayOnTop,
        {
            {IDOK, K::DefPushButton, "OK", 170, 120, 50, 14, S::Group | S::TabStop},
            {IDC_STATIC, K::GroupBox, "", 10, 5, 370, 80},
            {IDC_MESSAGE_TEXT, K::Static, "", 25, 20, 340, 45, S::Center | S::Sunken},
            {IDC_SCHEDULE, K::Static, "", 25, 70, 340, 8, S::Center},
            {IDC_STATIC, K::GroupBox, "", 10, 90, 370, 55},
            {IDC_CLOCK, K::Static, "", 25, 105, 340, 8, S::Center},
        }};
    return dialog;
}

std::vector<const DialogTemplate*> DazuvuzTemplates() {
    return {&AboutTemplate(), &MainTemplate(), &EditTemplate(), &ShowTemplate()};
}
