#include "DazuvuzEntry.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<DazuvuzEntry>, "CopyEntry copies the record's bytes");

namespace {
// Ends the source's text within its field and takes the destination's bytes behind that end,
// so that copying the whole field changes nothing behind the terminator.
void KeepBytesBehindTerminator(char* source, const char* destination, std::size_t size) {
    const std::size_t length = strnlen(source, size - 1);
    source[length] = '\0';
    std::memcpy(source + length + 1, destination + length + 1, size - length - 1);
}
} // namespace

void CopyEntry(DazuvuzEntry* destination, DazuvuzEntry source) {
    KeepBytesBehindTerminator(source.name, destination->name, DazuvuzEntry::nameSize);
    KeepBytesBehindTerminator(source.text, destination->text, DazuvuzEntry::textSize);
    std::memcpy(destination, &source, sizeof source);
}
