#include "IconResource.h"

QIcon LoadIconResource(int id) {
    QIcon icon;
    for (int size : {32, 16})
        icon.addFile(QStringLiteral(":/icons/%1-%2.xpm").arg(id).arg(size), QSize(size, size));
    return icon;
}
