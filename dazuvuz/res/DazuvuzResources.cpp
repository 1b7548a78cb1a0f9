/*
 * Describes the program's four dialogs as constant tables of controls and registers its icon
 * pictures during static initialization. Each template function builds its table on the first call
 * and returns a reference to that same object from then on, so an address taken from it stays good
 * while the program runs. DazuvuzTemplates gathers those addresses into one list. Rows with an id
 * can be reached by code through the header's constants; rows without one are captions, frames and
 * the icon, whose content is settled here.
 */
#include "DazuvuzResources.h"

#include "DazuvuzEntry.h"
#include "DazuvuzTexts.h"
#include "IconPictures.h"

namespace {
#include "icons/128-16.xpm"
#include "icons/128-32.xpm"

// Both rows carry the same id and differ in size, 32 and 16, so one id stands for two pictures.
// The table is constexpr and therefore complete before any dynamic initialization, which the
// initializer of iconsAdded below relies on when it reads it. That initializer uses the comma
// operator: AddIconPictures runs for its effect, and the bool is true whatever the call does with
// the pictures. A further size needs its own include above and a row here.
constexpr IconPicture kIcons[] = {{IDI_PROGRAM, 32, dazuvuz_32}, {IDI_PROGRAM, 16, dazuvuz_16}};

// Handed over before main runs; this file is always linked, since it holds the templates.
[[maybe_unused]] const bool iconsAdded = (AddIconPictures(kIcons), true);
} // namespace

using K = ControlKind;
namespace S = ControlStyle;
namespace D = DialogStyle;

// One control to a row, its place on the row's second line where the first is full; clang-format
// would give every field a line of its own.
// clang-format off
const DialogTemplate& AboutTemplate() {
    // The designated initializers must keep the order in which the structs declare their fields,
    // or a row does not compile; a field left out takes its default. OK is the only row with a tab
    // stop. It is centred by hand: it runs from 85 to 135 in a width of 219, leaving 85 on the
    // left and 84 on the right, so a new width means new x values too.
    static const DialogTemplate dialog{
        .id = IDD_ABOUTBOX,
        .caption = "About",
        .width = 219,
        .height = 141,
        .pointSize = 8,
        .style = D::SystemMenu,
        .controls = {
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 85, .y = 120, .width = 50, .height = 14, .style = S::TabStop},
            {.kind = K::Static, .text = "Ruvello",
             .x = 10, .y = 10, .width = 200, .height = 10, .style = S::Center},
            {.kind = K::Icon, .text = "128", .x = 99, .y = 90, .accessibleName = kProgramIconName},
            {.kind = K::Static, .text = kCopyrightLine,
             .x = 9, .y = 45, .width = 200, .height = 10, .style = S::Center},
            {.kind = K::Static, .text = "Version 1.0",
             .x = 10, .y = 30, .width = 200, .height = 10, .style = S::Center},
            {.kind = K::Static, .text = "For more information see README.TXT.",
             .x = 10, .y = 70, .width = 200, .height = 8, .style = S::Center},
        }};
    return dialog;
}

// The main dialog has no Cancel row: its default button is Exit, which carries IDOK, so code that
// receives IDOK from this dialog is being asked to end the program, not to accept an input.
const DialogTemplate& MainTemplate() {
    // Three frames divide the dialog from top to bottom: the list with its commands (y 5 to 140),
    // the options (145 to 180) and the closing row (185 to 225). The rows below are not in screen
    // order, so go by the coordinates when moving a control. The list has S::Sort and places its
    // lines itself, so the position of a selected line must not be taken for an index into the
    // table. Its label has an id, unlike the frames, so that it can be shown and hidden together
    // with the list.
    static const DialogTemplate dialog{
        .id = IDD_MAIN,
        .caption = "Dazuvuz",
        .width = 317,
        .height = 236,
        .pointSize = 8,
        .style = D::SystemMenu | D::MinimizeBox,
        .controls = {
            {.id = IDC_ACTIVATE, .kind = K::AutoCheckBox, .text = "Activate messages",
             .x = 20, .y = 15, .width = 75, .height = 10, .style = S::TabStop},
            {.id = IDC_LIST, .kind = K::ListBox,
             .x = 20, .y = 45, .width = 275, .height = 40,
             .style = S::Sort | S::TabStop},
            {.id = IDC_ADD, .kind = K::PushButton, .text = "Add message ...",
             .x = 20, .y = 95, .width = 80, .height = 14, .style = S::TabStop},
            {.id = IDC_DELETE, .kind = K::PushButton, .text = "Delete marked message",
             .x = 110, .y = 115, .width = 85, .height = 14, .style = S::TabStop},
            {.id = IDC_CLEAR_ALL, .kind = K::PushButton, .text = "Clear all messages",
             .x = 20, .y = 115, .width = 80, .height = 14, .style = S::TabStop},
            {.id = IDOK, .kind = K::DefPushButton, .text = "Exit",
             .x = 20, .y = 200, .width = 50, .height = 14, .style = S::TabStop},
            {.id = IDC_MINIMIZE, .kind = K::PushButton, .text = "Minimize",
             .x = 80, .y = 200, .width = 50, .height = 14, .style = S::TabStop},
            {.id = IDC_LIST_LABEL, .kind = K::Static, .text = "Current messages:",
             .x = 20, .y = 35, .width = 60, .height = 8},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 295, .height = 135},
            {.kind = K::GroupBox, .x = 10, .y = 185, .width = 295, .height = 40},
            {.id = IDC_SHOW_TOOLTIPS, .kind = K::AutoCheckBox, .text = "Show tooltips",
             .x = 105, .y = 160, .width = 55, .height = 10, .style = S::TabStop},
            {.id = IDC_COPY, .kind = K::PushButton, .text = "Copy marked message ...",
             .x = 205, .y = 95, .width = 90, .height = 14, .style = S::TabStop},
            {.id = IDC_EDIT, .kind = K::PushButton, .text = "Edit marked message ...",
             .x = 110, .y = 95, .width = 85, .height = 14, .style = S::TabStop},
            {.id = IDC_CONFIRM_DELETIONS, .kind = K::AutoCheckBox, .text = "Confirm deletions",
             .x = 20, .y = 160, .width = 69, .height = 10, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 145, .width = 295, .height = 35},
            {.id = IDC_ABOUT, .kind = K::PushButton, .text = "About ...",
             .x = 245, .y = 200, .width = 50, .height = 14, .style = S::TabStop},
            {.id = IDC_SHOW_MINIMIZED, .kind = K::AutoCheckBox, .text = "Show minimized on start",
             .x = 180, .y = 160, .width = 91, .height = 10, .style = S::TabStop},
        }};
    return dialog;
}

// The every-day note shares its place with the date rows: it covers x 265 to 375 and y 20 to 60,
// where the labels and fields for day, month and year also lie. Only one of the two groups may be
// visible at a time, which is why the three date labels have ids while the captions for hour and
// minute have none. The note has no text here; its wording is kEveryDayNote.
const DialogTemplate& EditTemplate() {
    // The limits for name and text come from the record's field sizes less one byte for the NUL,
    // so 199 and 999. They count bytes of UTF-8, not characters: a letter that takes two bytes
    // uses up two. The number fields set no limit, and the ranges in the captions are plain text
    // that enforces nothing; FirstRuleBroken decides, so a changed range must be changed in both
    // places. Captions and fields also form sentences: "Show message for" ends at 80, its field
    // fills 81 to 100, and the rest starts at 103.
    static const DialogTemplate dialog{
        .id = IDD_EDIT,
        .caption = "Edit message",
        .width = 397,
        .height = 281,
        .pointSize = 8,
        .style = D::SystemMenu,
        .controls = {
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 20, .y = 245, .width = 50, .height = 14, .style = S::TabStop},
            {.id = IDCANCEL, .kind = K::PushButton, .text = "Cancel",
             .x = 80, .y = 245, .width = 50, .height = 14, .style = S::TabStop},
            {.id = IDC_NAME, .kind = K::Edit,
             .x = 20, .y = 30, .width = 215, .height = 14, .style = S::TabStop,
             .maxBytes = DazuvuzEntry::nameSize - 1},
            {.id = IDC_TEXT, .kind = K::Edit,
             .x = 20, .y = 65, .width = 215, .height = 40,
             .style = S::TabStop | S::MultiLine,
             .maxBytes = DazuvuzEntry::textSize - 1},
            {.id = IDC_ACTIVE, .kind = K::AutoCheckBox, .text = "Active message",
             .x = 20, .y = 115, .width = 70, .height = 10, .style = S::TabStop},
            {.id = IDC_DAY, .kind = K::Edit,
             .x = 362, .y = 17, .width = 15, .height = 14, .style = S::TabStop},
            {.id = IDC_MONTH, .kind = K::Edit,
             .x = 362, .y = 32, .width = 15, .height = 14, .style = S::TabStop},
            {.id = IDC_YEAR, .kind = K::Edit,
             .x = 355, .y = 47, .width = 22, .height = 14, .style = S::TabStop},
            {.id = IDC_HOUR, .kind = K::Edit,
             .x = 362, .y = 82, .width = 15, .height = 14,
             .style = S::TabStop | S::AutoHScroll},
            {.id = IDC_MINUTE, .kind = K::Edit,
             .x = 362, .y = 97, .width = 15, .height = 14, .style = S::TabStop | S::AutoHScroll},
            {.id = IDC_SHOW_DAYS, .kind = K::Edit,
             .x = 81, .y = 152, .width = 19, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 235, .height = 130},
            {.kind = K::Static, .text = "Name of message:",
             .x = 20, .y = 20, .width = 70, .height = 8},
            {.kind = K::Static, .text = "Dazuvuz text:",
             .x = 20, .y = 55, .width = 70, .height = 8},
            {.kind = K::GroupBox, .x = 10, .y = 230, .width = 375, .height = 40},
            {.id = IDC_DAY_LABEL, .kind = K::Static, .text = "Day (1 <= day <= 31):",
             .x = 265, .y = 20, .width = 75, .height = 8},
            {.id = IDC_MONTH_LABEL, .kind = K::Static, .text = "Month (1 <= month <= 12):",
             .x = 265, .y = 35, .width = 84, .height = 8},
            {.id = IDC_YEAR_LABEL, .kind = K::Static, .text = "Year (format YYYY):",
             .x = 265, .y = 50, .width = 85, .height = 8},
            {.kind = K::GroupBox, .text = " Date ", .x = 255, .y = 5, .width = 130, .height = 60},
            {.kind = K::GroupBox, .text = " Time ", .x = 255, .y = 70, .width = 130, .height = 65},
            {.kind = K::Static, .text = "Hour (0 <= hour <= 23):",
             .x = 265, .y = 85, .width = 80, .height = 8},
            {.kind = K::Static, .text = "Minute (0 <= minute <= 59):",
             .x = 265, .y = 100, .width = 90, .height = 8},
            {.kind = K::GroupBox, .x = 10, .y = 140, .width = 375, .height = 45},
            {.id = IDC_SHOW_FOR_LABEL, .kind = K::Static, .text = "Show message for",
             .x = 20, .y = 155, .width = 60, .height = 8},
            {.id = IDC_DAYS_AFTER_LABEL, .kind = K::Static,
             .text = "days after selected time (0 <= time <= 366, 0 = only on selected day).",
             .x = 103, .y = 155, .width = 216, .height = 8},
            {.kind = K::Static, .text = "Show message every",
             .x = 20, .y = 170, .width = 70, .height = 8},
            {.id = IDC_REPEAT, .kind = K::Edit,
             .x = 90, .y = 167, .width = 15, .height = 14, .style = S::TabStop},
            {.kind = K::Static, .text = "minutes (0 <= time <= 59, 0 = just once).",
             .x = 108, .y = 170, .width = 127, .height = 8},
            {.kind = K::GroupBox, .x = 10, .y = 190, .width = 375, .height = 35},
            {.id = IDC_EVERY_DAY, .kind = K::AutoCheckBox,
             .text = "Show message every day at specified time.",
             .x = 20, .y = 205, .width = 155, .height = 10, .style = S::TabStop},
            {.id = IDC_EVERY_DAY_NOTE, .kind = K::Static,
             .x = 265, .y = 20, .width = 110, .height = 40},
        }};
    return dialog;
}

// The due check shows messages only while the main dialog is minimized, so this dialog stays on
// top to be seen over the windows the user is working in.
const DialogTemplate& ShowTemplate() {
    // The message, schedule and clock rows have no text here, since it depends on the entry and
    // the time; their ids let code fill them in. All three share the column from x 25 to 365,
    // inside frames that run from 10 to 380. The schedule has a height of only 8, the same as the
    // one-line captions elsewhere, so a longer sentence needs more room and a shift of everything
    // below it.
    static const DialogTemplate dialog{
        .id = IDD_SHOW,
        .caption = "Dazuvuz",
        .width = 392,
        .height = 156,
        .pointSize = 8,
        .style = D::SystemMenu | D::StayOnTop,
        .controls = {
            {.id = IDOK, .kind = K::DefPushButton, .text = "OK",
             .x = 170, .y = 120, .width = 50, .height = 14, .style = S::TabStop},
            {.kind = K::GroupBox, .x = 10, .y = 5, .width = 370, .height = 80},
            {.id = IDC_MESSAGE_TEXT, .kind = K::Static,
             .x = 25, .y = 20, .width = 340, .height = 45, .style = S::Center | S::Sunken},
            {.id = IDC_SCHEDULE, .kind = K::Static,
             .x = 25, .y = 70, .width = 340, .height = 8, .style = S::Center},
            {.kind = K::GroupBox, .x = 10, .y = 90, .width = 370, .height = 55},
            {.id = IDC_CLOCK, .kind = K::Static,
             .x = 25, .y = 105, .width = 340, .height = 8, .style = S::Center},
        }};
    return dialog;
}

// clang-format on

std::vector<const DialogTemplate*> DazuvuzTemplates() {
    // The vector is new on each call, but its pointers lead to the same four static tables that
    // the functions above return, so the caller must not delete them. The call also builds any
    // table not yet built. A new dialog has to be added here as well as declared in the header, or
    // it is missing from this list.
    return {&AboutTemplate(), &MainTemplate(), &EditTemplate(), &ShowTemplate()};
}
