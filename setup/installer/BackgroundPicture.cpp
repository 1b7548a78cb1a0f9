#include "BackgroundPicture.h"

int BackgroundBlue(int y, int height) {
    const double t = static_cast<double>(y) / static_cast<double>(height) * 255.0;
    return 255 - static_cast<int>(t);
}

std::string BackgroundBanner() {
    return "Setup Utility Version 1.0" + std::string(15, ' ') + "(C) 1997-98 Ruvello by Brannik" +
           std::string(12, ' ');
}
