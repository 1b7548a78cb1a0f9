#include "CTime.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <unordered_map>

namespace {
// mktime costs microseconds, and the due check converts the same start times every ten
// seconds. Conversions are remembered for the current zone; the memory is dropped when TZ
// changes and every hour, so a change of the system's zone is picked up within the hour.
struct ConversionMemory {
    std::string zone;
    std::int64_t hour = -1;
    std::unordered_map<std::uint64_t, std::int64_t> localToTime;
    std::int64_t lastTime = -1;
    LocalDateTime lastLocal;

    void Validate() {
        const char* tz = std::getenv("TZ");
        const std::int64_t nowHour = static_cast<std::int64_t>(std::time(nullptr)) / 3600;
        if (nowHour != hour || localToTime.size() > 4096 || zone != (tz ? tz : "")) {
            zone = tz ? tz : "";
            hour = nowHour;
            localToTime.clear();
            lastTime = -1;
        }
    }
};

thread_local ConversionMemory memory;

// Packs fields that are in range; values far outside (which mktime normalises) are not remembered.
bool Pack(int year, int month, int day, int hour, int minute, int second, std::uint64_t& key) {
    if (year < 0 || year > 65535 || month < 0 || month > 255 || day < 0 || day > 255 || hour < 0 ||
        hour > 255 || minute < 0 || minute > 255 || second < 0 || second > 255)
        return false;
    key = static_cast<std::uint64_t>(year) << 40 | static_cast<std::uint64_t>(month) << 32 |
          static_cast<std::uint64_t>(day) << 24 | static_cast<std::uint64_t>(hour) << 16 |
          static_cast<std::uint64_t>(minute) << 8 | static_cast<std::uint64_t>(second);
    return true;
}

// A field shifted by offset, held within int: stored values may lie anywhere in int's range.
int Shifted(int value, int offset) {
    const long long shifted = static_cast<long long>(value) - offset;
    return static_cast<int>(
        std::clamp<long long>(shifted, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t MakeTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm fields{};
    fields.tm_year = Shifted(year, 1900);
    fields.tm_mon = Shifted(month, 1);
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}
} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
    std::uint64_t key = 0;
    if (!Pack(year, month, day, hour, minute, second, key)) {
        time = MakeTime(year, month, day, hour, minute, second);
        return;
    }
    memory.Validate();
    const auto found = memory.localToTime.find(key);
    if (found != memory.localToTime.end()) {
        time = found->second;
        return;
    }
    time = MakeTime(year, month, day, hour, minute, second);
    memory.localToTime.emplace(key, time);
}

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<std::int64_t>(std::time(nullptr)));
}

LocalDateTime CTime::GetLocal() const {
    memory.Validate();
    if (memory.lastTime == time && time != -1)
        return memory.lastLocal;
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm fields{};
    localtime_r(&value, &fields);
    const LocalDateTime local{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                              fields.tm_hour,        fields.tm_min,     fields.tm_sec};
    memory.lastTime = time;
    memory.lastLocal = local;
    return local;
}
