#include "DazuvuzEntry.h"

#include <cstring>

namespace {
void CopyTerminated(char* destination, const char* source, std::size_t size) {
    const std::size_t length = strnlen(source, size - 1);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
}
} // namespace

void CopyEntry(DazuvuzEntry* destination, DazuvuzEntry source) {
    CopyTerminated(destination->name, source.name, DazuvuzEntry::nameSize);
    CopyTerminated(destination->text, source.text, DazuvuzEntry::textSize);
    destination->day = source.day;
    destination->month = source.month;
    destination->year = source.year;
    destination->minute = source.minute;
    destination->hour = source.hour;
    destination->showDays = source.showDays;
    destination->repeatMinutes = source.repeatMinutes;
    destination->lastShownTime = source.lastShownTime;
    destination->active = source.active;
    destination->armed = source.armed;
    destination->everyDay = source.everyDay;
    destination->awaitingRepeat = source.awaitingRepeat;
}
