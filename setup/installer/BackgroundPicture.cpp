/*
 * Computes one gradient row's colour and pads the banner text.
 */
#include "BackgroundPicture.h"

#include "SetupTexts.h"

int BackgroundBlue(int y, int height) {
    // Of 480 rows, row 240 gives 127.5, cut to 127: blue 128.
    const double t = static_cast<double>(y) / static_cast<double>(height) * 255.0;
    return 255 - static_cast<int>(t);
}

std::string BackgroundBanner() {
    return kBannerVersion + std::string(15, ' ') + kBannerCopyright + std::string(12, ' ');
}
