/*
 * Converts line breaks between the two forms and copies other characters unchanged: "a\r\nb" is
 * shown as "a\nb" and gets its carriage return back on storing.
 */
#include "DisplayText.h"

std::string StoredToShownText(const std::string& stored) {
    std::string shown;
    shown.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A carriage return without a line feed after it is kept.
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue;
        shown += stored[i];
    }
    return shown;
}

std::string ShownToStoredText(const std::string& shown) {
    std::string stored;
    stored.reserve(shown.size() + shown.size() / 8);
    for (char c : shown) {
        if (c == '\n')
            stored += '\r';
        stored += c;
    }
    return stored;
}
