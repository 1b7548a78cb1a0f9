/*
 * Takes the desktop's general font and gives it the template's point size.
 */
#include "DialogFont.h"

#include <QFontDatabase>

QFont DialogFont(const DialogTemplate& dialog) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(dialog.pointSize);
    return font;
}
