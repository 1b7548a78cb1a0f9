#pragma once
// The boxes a start shows over a damaged store, each written once for every test of the store.
#include <string>

inline constexpr const char* kSaveError = "Error in saving message data.";
inline const std::string kCorrupt = "One or more messages are corrupt.\nDazuvuzs have been deleted!";
inline const std::string kTooLarge =
    "Number of saved messages is too large!\nDazuvuz number will be reset to zero!";
inline const std::string kActivationMissing =
    "Error in activation state of messages!\nDazuvuzs will be inactivated.";
inline const std::string kTooltipMissing = "Error in tooltip flag!\nTooltips will be enabled.";
inline const std::string kWarningsMissing = "Error in show warnings flag!\nWarnings will be enabled.";
inline const std::string kMinimizedMissing =
    "Error in show minimized flag!\nDialog will be shown at startup.";

// What the user is told when the store as it was cannot be kept beside under this name.
inline std::string CopyNotMade(const std::string& damagedCopyName) {
    return "A copy of the damaged message data could not be made:\n" + damagedCopyName +
           "\nThe message data is left as it is, and nothing will be saved.\nMove away what has that name, "
           "or make room on the disk, and start the program again.";
}
