/*
 * Shortens text to a byte limit by stepping back from the cut to the lead byte before it, then
 * copies the result.
 */
#include "FixedText.h"

#include "Utf8Sequence.h"

#include <cstring>

std::string_view FitUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    if (cut == 0 || !IsUtf8Continuation(text[cut]))
        return text.substr(0, cut);
    // The cut lies inside a character: find where that character starts.
    std::size_t start = cut - 1;
    while (start > 0 && IsUtf8Continuation(text[start]) && cut - start < 4)
        --start;
    // For "a€" (4 bytes) and maxBytes 3, start stops at 1; 1 + 3 > 3, so only "a" stays.
    if (!IsUtf8Continuation(text[start]) &&
        start + Utf8LeadLength(static_cast<unsigned char>(text[start])) > cut)
        cut = start;
    return text.substr(0, cut);
}

std::size_t CopyToFixed(char* buffer, std::size_t bufferSize, std::string_view text) {
    if (bufferSize == 0)
        return 0;
    // One byte is held back for the NUL.
    const std::string_view fitted = FitUtf8(text, bufferSize - 1);
    std::memcpy(buffer, fitted.data(), fitted.size());
    buffer[fitted.size()] = '\0';
    return fitted.size();
}
