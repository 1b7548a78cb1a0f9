#include "StoreRefusal.h"

#include "DazuvuzTexts.h"

namespace {
std::string WhatIsWrong(const std::string& application, const ForeignPlace& place, uid_t user) {
    const std::string userName = UserName(user);
    const std::string owner = UserName(place.owner);
    switch (place.kind) {
    case ForeignKind::File:
        return ForeignStoreFileText(application, userName, place.path.string(), owner);
    case ForeignKind::Folder:
        return ForeignStoreFolderText(application, userName, place.path.string(), owner);
    case ForeignKind::Link:
        break;
    }
    return ForeignStoreLinkText(application, userName, place.path.string(), owner);
}

// Root may change anything, but should leave another user's places to that user (sudo -E).
std::string WayOutForRoot(const ForeignPlace& place) {
    const bool inOwnFolder = place.holderOwner == 0;
    switch (place.kind) {
    case ForeignKind::Link:
        return inOwnFolder ? kReplaceTheLinkText : StartAsText(UserName(place.holderOwner));
    case ForeignKind::File:
        // That user's start would stop at root's folder; a shared one lets it through.
        if (inOwnFolder && !place.holderShared)
            return GiveTheFolderText(UserName(place.owner));
        break;
    case ForeignKind::Folder:
        break;
    }
    return StartAsText(UserName(place.owner));
}

// Only root can give a file to another user; a link is replaced by whoever may write its folder.
std::string WayOutForUser(const ForeignPlace& place, uid_t user) {
    const bool link = place.kind == ForeignKind::Link;
    if (place.holderOwner == user)
        return link ? kReplaceTheLinkText : kMoveItAwayText;
    if (!link)
        return CannotChangeItText("root", false);
    const uid_t mayReplace = place.holderShared ? place.owner : place.holderOwner;
    return CannotChangeItText(mayReplace == 0 ? "root" : UserName(mayReplace) + " or root", true);
}
} // namespace

std::string StoreRefusalMessage(const std::string& application, const ForeignPlace& place, uid_t user) {
    return WhatIsWrong(application, place, user) + NothingChangedText(application) +
           (user == 0 ? WayOutForRoot(place) : WayOutForUser(place, user));
}
