#pragma once
#include "DialogTemplate.h"

#include <QFont>

// The font that stands for the templates' "MS Sans Serif" 8: the desktop's sans font at 8 points.
QFont DialogFont(const DialogTemplate& dialog);
