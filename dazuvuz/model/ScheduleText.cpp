#include "ScheduleText.h"

#include <cstdio>

std::string ScheduleSentence(const DazuvuzEntry& entry) {
    char line[256];
    if (entry.everyDay) {
        std::snprintf(line, sizeof line, "%s%02d%s%02d%s",
                      "This message is supposed to be seen every day at ", entry.hour, ":", entry.minute,
                      ".");
    } else {
        std::snprintf(line, sizeof line, "%s%02d%s%02d%s%02d%s%02d%s%02d%s",
                      "This message was supposed to be seen first on ", entry.day, ".", entry.month, ".",
                      entry.year, " at ", entry.hour, ":", entry.minute, ".");
    }
    std::string sentence(line);
    if (entry.repeatMinutes == 1) {
        sentence += " It will be repeated every minute.";
    } else if (entry.repeatMinutes != 0) {
        std::snprintf(line, sizeof line, "%s%2d%s", " It will be repeated every ", entry.repeatMinutes,
                      " minutes.");
        sentence += line;
    }
    return sentence;
}

std::string ClockLine(const LocalDateTime& now) {
    char line[64];
    std::snprintf(line, sizeof line, "%02d%s%02d%s%02d", now.hour, ":", now.minute, ":", now.second);
    return std::string("Current Time: ") + line;
}
