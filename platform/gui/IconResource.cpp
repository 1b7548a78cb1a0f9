#include "IconResource.h"

#include <QHash>

QIcon LoadIconResource(int id) {
    // Read once: the dialogs of one program share their icons.
    static QHash<int, QIcon> loaded;
    auto found = loaded.constFind(id);
    if (found != loaded.constEnd())
        return *found;
    QIcon icon;
    for (int size : {32, 16})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size), QSize(size, size));
    loaded.insert(id, icon);
    return icon;
}
