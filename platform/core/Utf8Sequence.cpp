/*
 * Tells a character's length from its lead byte, then checks that its continuation bytes follow.
 */
#include "Utf8Sequence.h"

std::size_t Utf8LeadLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // C0 and C1 would only start overlong forms, so they give 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 0;
}

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
    const std::size_t length = Utf8LeadLength(static_cast<unsigned char>(bytes[i]));
    if (length == 0 || i + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsUtf8Continuation(bytes[i + k]))
            return 0;
    }
    return length;
}
