#include "WholeTextLine.h"
#include "NoTextCut.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>

// A label as tall as WholeTextLinesHeight says shows its lines whole, the lowest descenders and
// brackets too, in the fonts a desktop gives (GNOME's Cantarell, DejaVu) at every usual size,
// also where the font's declared line is shorter than its glyphs reach.
TEST(WholeTextLine, LabelsOfThatHeightShowTheirLinesWhole) {
    for (const char* family : {"Cantarell", "DejaVu Sans", "DejaVu Serif"}) {
        QFont font{QString::fromLatin1(family)};
        ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(family)) << "the font is installed";
        for (int points = 6; points <= 16; ++points) {
            for (const int lines : {1, 3}) {
                SCOPED_TRACE(std::string(family) + " " + std::to_string(points) + " pt, " +
                             std::to_string(lines) + " lines");
                font.setPointSize(points);
                QLabel label(lines == 1 ? QStringLiteral("gjpqy Qg|(),;_")
                                        : QStringLiteral("Installation\n\nof gjpqy Qg|(),;_"));
                label.setFont(font);
                label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label.setGeometry(0, 0, 300, WholeTextLinesHeight(QFontMetricsF(font, &label), lines));
                no_text_cut::ExpectLineDrawnWhole(label);
            }
        }
    }
}
