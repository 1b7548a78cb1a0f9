/*
 * Builds the display dialog's schedule and clock texts with snprintf, which cuts text that is too
 * long for its buffer.
 */
#include "ScheduleText.h"

#include "DazuvuzTexts.h"

#include <cstdio>

std::string ScheduleSentence(const DazuvuzEntry& entry) {
    char line[256];
    if (entry.everyDay) {
        std::snprintf(line, sizeof line, "%s%02d%s%02d%s", kEveryDaySentence, entry.hour, ":", entry.minute,
                      ".");
    } else {
        // Day 3 and month 4 give "03.04"; a four-digit year stays whole, since 02 is only a
        // minimum width.
        std::snprintf(line, sizeof line, "%s%02d%s%02d%s%02d%s%02d%s%02d%s", kDatedSentence, entry.day, ".",
                      entry.month, ".", entry.year, kDatedSentenceAt, entry.hour, ":", entry.minute, ".");
    }
    // Copied out first, because line is reused for the repeat part below.
    std::string sentence(line);
    if (entry.repeatMinutes == 1) {
        sentence += kRepeatedEveryMinute;
    } else if (entry.repeatMinutes != 0) {
        // One-digit numbers are padded with a space: 5 gives " 5".
        std::snprintf(line, sizeof line, "%s%2d%s", kRepeatedEvery, entry.repeatMinutes, kRepeatedMinutes);
        sentence += line;
    }
    return sentence;
}

std::string ClockLine(const LocalDateTime& now) {
    char line[64];
    std::snprintf(line, sizeof line, "%02d%s%02d%s%02d", now.hour, ":", now.minute, ":", now.second);
    return kCurrentTime + std::string(line);
}
