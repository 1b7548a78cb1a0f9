#pragma once
#include <span>

// One picture of an icon resource, as XPM data (plain C arrays, read without any decoder).
struct IconPicture {
    int id;
    int size;
    const char* const* xpm;
};

// The running program's icon pictures. Each program's resources hand theirs over as the
// program starts, so a dialog finds an icon by its id alone.
void AddIconPictures(std::span<const IconPicture> pictures);

// The picture of icon id in this size, or nullptr when there is none.
const char* const* FindIconPicture(int id, int size);
