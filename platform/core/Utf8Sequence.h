#pragma once
#include <cstddef>
#include <string_view>

// Where UTF-8 characters begin and end in a byte string.

// The length in bytes of the character that a lead byte starts in well-formed UTF-8 (2 for
// C2-DF, 3 for E0-EF, 4 for F0-F4), or 0 for a byte that starts no longer character.
std::size_t Utf8LeadLength(unsigned char lead);

inline bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the whole multi-byte character at i, or 0 when none starts there.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i);
