#include "FixedText.h"

#include <cstring>

namespace {
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Length in bytes of the sequence a lead byte announces; 1 for anything that is not a lead byte.
std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0 && byte <= 0xF7)
        return 4;
    if (byte >= 0xE0)
        return byte <= 0xEF ? 3 : 1;
    if (byte >= 0xC0)
        return 2;
    return 1;
}
} // namespace

std::string_view FitUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    if (cut == 0 || !IsContinuationByte(text[cut]))
        return text.substr(0, cut);
    // The cut lies inside a character: find where that character starts.
    std::size_t start = cut - 1;
    while (start > 0 && IsContinuationByte(text[start]) && cut - start < 4)
        --start;
    if (!IsContinuationByte(text[start]) && start + SequenceLength(text[start]) > cut)
        cut = start;
    return text.substr(0, cut);
}

std::size_t CopyToFixed(char* buffer, std::size_t bufferSize, std::string_view text) {
    if (bufferSize == 0)
        return 0;
    const std::string_view fitted = FitUtf8(text, bufferSize - 1);
    std::memcpy(buffer, fitted.data(), fitted.size());
    buffer[fitted.size()] = '\0';
    return fitted.size();
}
