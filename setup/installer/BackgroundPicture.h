#pragma once
#include <string>

// What Setup's full-screen background shows: its blue gradient and its banner.

// The background's blue for row y of a screen that is height rows high: 255 at the top,
// falling to 1 at the bottom row.
int BackgroundBlue(int y, int height);

// The banner at the bottom right: 82 characters, trailing blanks included.
std::string BackgroundBanner();
