#include "IconResource.h"

#include "IconPictures.h"

#include <QHash>
#include <QPixmap>

QIcon LoadIconResource(int id) {
    // Made once: the dialogs of one program share their icons.
    static QHash<int, QIcon> made;
    auto found = made.constFind(id);
    if (found != made.constEnd())
        return *found;
    QIcon icon;
    for (int size : {32, 16}) {
        if (const char* const* xpm = FindIconPicture(id, size))
            icon.addPixmap(QPixmap(xpm));
    }
    made.insert(id, icon);
    return icon;
}
