/*
 * Copies strings with their NUL into caller-sized buffers, leaving the buffer untouched when they
 * do not fit.
 */
#include "ResultBuffers.h"

#include <cstring>

std::uint32_t CopyResult(const std::string& value, char* buffer, std::uint32_t size) {
    // "abc" needs 4 bytes: size 4 returns 3, size 3 returns 4.
    if (value.size() + 1 > size)
        return static_cast<std::uint32_t>(value.size() + 1);
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return static_cast<std::uint32_t>(value.size());
}

int CopyUserName(const std::string& name, char* buffer, std::uint32_t* size) {
    const std::uint32_t needed = static_cast<std::uint32_t>(name.size() + 1);
    const bool fits = needed <= *size;
    if (fits)
        CopyResult(name, buffer, *size);
    *size = needed;
    return fits ? 1 : 0;
}
