#include "ProfileLocation.h"

#include <QStandardPaths>

std::filesystem::path ProfileFilePath(const QString& maker, const QString& application) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(
        (folder + QLatin1Char('/') + maker + QLatin1Char('/') + application + QStringLiteral(".conf"))
            .toStdString());
}
