#pragma once
#include <string>

// Every text that the reminder builds for the user in code, word for word, in one place.

// Its boxes (titles, errors, repairs of loading, questions), the lines it writes into its list and
// dialogs, and what Add offers. Control captions stay in the templates (res/) and tool tips in
// their dialogs' tables, each beside the control it belongs to.

// The maker's notice of the About dialog, and what screen readers call the program's icon in
// every dialog that shows it.
inline constexpr const char* kCopyrightLine = "(C) 1997-98 Ruvello by Brannik";
inline constexpr const char* kProgramIconName = "Program icon";

// Box titles. The boxes of a second start carry the program's own name instead.
inline constexpr const char* kErrorTitle = "Error";
inline constexpr const char* kWarningTitle = "Warning";

// The rules an entry must keep (FirstRuleBroken), in the order they are checked, and the
// name that another entry already has.
inline constexpr const char* kNoNameMessage = "No message name was specified!\nDazuvuz has not been altered.";
inline constexpr const char* kNoTextMessage = "No message text was specified!\nDazuvuz has not been altered.";
inline constexpr const char* kDayOutOfRangeMessage = "Day is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kMonthOutOfRangeMessage =
    "Month is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kYearOutOfRangeMessage = "Year is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kMinuteOutOfRangeMessage =
    "Minute is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kHourOutOfRangeMessage = "Hour is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kShowDaysOutOfRangeMessage =
    "Time of message showing is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kRepeatOutOfRangeMessage =
    "Distance of time between two messages is out of range!\nDazuvuz has not been altered.";
inline constexpr const char* kDayNotInMonthMessage =
    "Day is out of range for selected month!\nDazuvuz has not been altered.";
inline constexpr const char* kDuplicateNameMessage =
    "Double message name!\nYou have to enter a distinct message name.";

// The list commands: their refusals and the questions before a deletion (title "Warning").
inline constexpr const char* kGlobalErrorMessage = "A global error occurred!\nPlease exit application.";
inline constexpr const char* kListFullMessage =
    "The list is full: at most 100 messages can be kept.\nPlease delete a message first.";
inline constexpr const char* kInternalErrorMessage = "An internal error occurred!";
inline constexpr const char* kDeleteMarkedQuestion = "Are you sure?\nThis will delete the marked message!";
inline constexpr const char* kDeleteAllQuestion = "Are you sure?\nThis will delete all messages!";

// Loading and saving: the failures, and the repairs of a damaged store.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory!";
inline constexpr const char* kSaveFailedMessage = "Error in saving message data.";
inline constexpr const char* kCorruptMessagesMessage =
    "One or more messages are corrupt.\nDazuvuzs have been deleted!";
inline constexpr const char* kTooManyMessagesMessage =
    "Number of saved messages is too large!\nDazuvuz number will be reset to zero!";
inline constexpr const char* kActivationFlagMissingMessage =
    "Error in activation state of messages!\nDazuvuzs will be inactivated.";
inline constexpr const char* kTooltipFlagMissingMessage = "Error in tooltip flag!\nTooltips will be enabled.";
inline constexpr const char* kWarningsFlagMissingMessage =
    "Error in show warnings flag!\nWarnings will be enabled.";
inline constexpr const char* kMinimizedFlagMissingMessage =
    "Error in show minimized flag!\nDialog will be shown at startup.";

// The refusal comes back at every start while the copy's place stays blocked: the user is told
// how to end it.
inline std::string NoDamagedCopyMessage(const std::string& copyName) {
    return "A copy of the damaged message data could not be made:\n" + copyName +
           "\nThe message data is left as it is, and nothing will be saved.\nMove away what has that "
           "name, or make room on the disk, and start the program again.";
}

// A list line: the name, then one of these.
inline constexpr const char* kActiveMark = "\tACTIVE";
inline constexpr const char* kInactiveMark = "\tINACTIVE";

// What Add offers for the n-th message, and the name that Copy proposes: "Dazuvuz n".
inline std::string ProposedName(int number) {
    return "Dazuvuz " + std::to_string(number);
}
inline std::string NewDazuvuzText(int number) {
    return "This is message " + std::to_string(number) + ".";
}

// The pieces of the display dialog's schedule sentence and clock line (ScheduleText).
inline constexpr const char* kEveryDaySentence = "This message is supposed to be seen every day at ";
inline constexpr const char* kDatedSentence = "This message was supposed to be seen first on ";
inline constexpr const char* kDatedSentenceAt = " at ";
inline constexpr const char* kRepeatedEveryMinute = " It will be repeated every minute.";
inline constexpr const char* kRepeatedEvery = " It will be repeated every ";
inline constexpr const char* kRepeatedMinutes = " minutes.";
inline constexpr const char* kCurrentTime = "Current Time: ";

// The note that replaces the date fields of an every-day message in the edit dialog.
inline constexpr const char* kEveryDayNote =
    "Configuration of date is not\nneccessary when dazuvuz\nshould be shown every day.";

// The boxes of a start that cannot go on as usual.
inline constexpr const char* kAlreadyRunningMessage =
    " is already running, but its window could not be brought to the front.\nLook for it in the task bar.";

inline std::string UnlockedMessage(const std::string& application, const std::string& lockFile) {
    return application + " cannot make sure that it runs only once on its messages: its lock file\n" +
           lockFile + "\ncannot be used. If another copy is running, one may save over the other's changes.";
}

// The box of a start whose message data, or a place on the way to it, belongs to another user
// (StoreRefusal): what that place is and whose, that nothing was changed, and what can be done.
inline std::string ForeignStoreFileText(const std::string& application, const std::string& user,
                                        const std::string& path, const std::string& owner) {
    return application + " runs as the user " + user + ", but its message data\n" + path +
           "\nbelongs to the user " + owner + ".";
}
inline std::string ForeignStoreFolderText(const std::string& application, const std::string& user,
                                          const std::string& path, const std::string& owner) {
    return application + " runs as the user " + user + ", but the folder of its message data\n" + path +
           "\nbelongs to the user " + owner + ".";
}
inline std::string ForeignStoreLinkText(const std::string& application, const std::string& user,
                                        const std::string& path, const std::string& owner) {
    return application + " runs as the user " + user + ", but the link\n" + path +
           "\non the way to its message data belongs to the user " + owner + ".";
}
inline std::string NothingChangedText(const std::string& application) {
    return " " + application + " ends without changing anything.\n";
}
inline std::string StartAsText(const std::string& user) {
    return "Start it as " + user + ".";
}
inline constexpr const char* kMoveItAwayText =
    "The folder it is in is yours: move it away to start without messages, or ask root to give it to "
    "you (chown).";
inline std::string GiveTheFolderText(const std::string& owner) {
    return "The folder it is in is yours: give it to " + owner + " (chown) and start it as " + owner +
           ", or move the file away to start without messages.";
}
inline constexpr const char* kReplaceTheLinkText =
    "The folder it is in is yours: replace the link with a folder or file of your own.";
inline std::string CannotChangeItText(const std::string& asked, bool link) {
    return "You cannot change this yourself: ask " + asked +
           (link ? " to replace it." : " to give it to you (chown).");
}
