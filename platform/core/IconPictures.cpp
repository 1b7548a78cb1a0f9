/*
 * Collects icon pictures in one program-wide list; when id and size repeat, the first added wins.
 */
#include "IconPictures.h"

#include <vector>

namespace {
// Built on first use, so static initialisers can already add to it.
std::vector<IconPicture>& Pictures() {
    static std::vector<IconPicture> pictures;
    return pictures;
}
} // namespace

void AddIconPictures(std::span<const IconPicture> pictures) {
    Pictures().insert(Pictures().end(), pictures.begin(), pictures.end());
}

const char* const* FindIconPicture(int id, int size) {
    for (const IconPicture& picture : Pictures()) {
        if (picture.id == id && picture.size == size)
            return picture.xpm;
    }
    return nullptr;
}
