#pragma once
#include <cstdint>
#include <string>

// How the Win32-style file calls hand back strings in the caller's buffers.

// Copies value into a Win32-style result buffer: the length copied, or the size needed
// (NUL included) when it does not fit.
std::uint32_t CopyResult(const std::string& value, char* buffer, std::uint32_t size);

// GetUserNameA's contract for a known name: copies it when it fits, sets size to the size
// needed (NUL included), returns 0 when it does not fit.
int CopyUserName(const std::string& name, char* buffer, std::uint32_t* size);
