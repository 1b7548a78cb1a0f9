#pragma once
#include <cstddef>
#include <string_view>

// Text in fixed NUL-terminated buffers, cut only between whole UTF-8 characters.

// Copies text into a fixed NUL-terminated buffer of bufferSize bytes. A text that does
// not fit is cut at the last whole UTF-8 character that fits. Returns the bytes copied.
std::size_t CopyToFixed(char* buffer, std::size_t bufferSize, std::string_view text);

// The longest prefix of text of at most maxBytes bytes that does not split a UTF-8 character.
std::string_view FitUtf8(std::string_view text, std::size_t maxBytes);

template <std::size_t N> std::size_t CopyToFixed(char (&buffer)[N], std::string_view text) {
    return CopyToFixed(buffer, N, text);
}
