/*
 * Numbers the program's dialogs, controls and icon, and declares the functions that return the
 * dialog templates using them. Control ids need to differ only within one dialog: 1012 is
 * IDC_LIST_LABEL in the main dialog but IDC_MESSAGE_TEXT in the display dialog, so look up an id
 * only in the dialog it belongs to.
 */
#pragma once
#include "DialogResults.h"
#include "DialogTemplate.h"

#include <vector>

// The reminder's dialog resources and control ids.

enum DazuvuzDialogId { IDD_ABOUTBOX = 100, IDD_MAIN = 129, IDD_EDIT = 134, IDD_SHOW = 135 };
// The About template names this icon by the text "128", which does not follow a change made here.
inline constexpr int IDI_PROGRAM = 128;

// Main dialog 129.
enum MainControlId {
    IDC_ACTIVATE = 1002,
    IDC_LIST = 1005,
    IDC_ADD = 1006,
    IDC_DELETE = 1007,
    IDC_CLEAR_ALL = 1008,
    IDC_LIST_LABEL = 1012,
    IDC_MINIMIZE = 1013,
    IDC_SHOW_TOOLTIPS = 1031,
    IDC_COPY = 1032,
    IDC_EDIT = 1033,
    IDC_CONFIRM_DELETIONS = 1034,
    IDC_ABOUT = 1035,
    IDC_SHOW_MINIMIZED = 1037,
};

// Edit dialog 134.
enum EditControlId {
    IDC_NAME = 1009,
    IDC_TEXT = 1010,
    IDC_ACTIVE = 1011,
    IDC_DAY = 1021,
    IDC_HOUR = 1022,
    IDC_MONTH = 1023,
    IDC_YEAR = 1024,
    IDC_MINUTE = 1025,
    IDC_SHOW_DAYS = 1026,
    IDC_REPEAT = 1028,
    IDC_EVERY_DAY = 1039,
    IDC_DAY_LABEL = 1040,
    IDC_MONTH_LABEL = 1041,
    IDC_YEAR_LABEL = 1042,
    IDC_SHOW_FOR_LABEL = 1043,
    IDC_DAYS_AFTER_LABEL = 1044,
    IDC_EVERY_DAY_NOTE = 1045,
};

// Display dialog 135.
enum ShowControlId { IDC_MESSAGE_TEXT = 1012, IDC_SCHEDULE = 1029, IDC_CLOCK = 1046 };

const DialogTemplate& AboutTemplate();
const DialogTemplate& MainTemplate();
const DialogTemplate& EditTemplate();
const DialogTemplate& ShowTemplate();
std::vector<const DialogTemplate*> DazuvuzTemplates();
