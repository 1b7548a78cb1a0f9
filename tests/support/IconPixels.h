#pragma once
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QString>

// The icon holds, in each size, exactly the picture of the XPM file beside the sources,
// decoded here through Qt's file reader.
inline void ExpectIconShowsFiles(const QIcon& icon, const QString& fileOf32, const QString& fileOf16) {
    ASSERT_FALSE(icon.isNull());
    for (const auto& [size, file] : {std::pair{32, fileOf32}, std::pair{16, fileOf16}}) {
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        const QImage shown =
            icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected) << file.toStdString();
    }
}
