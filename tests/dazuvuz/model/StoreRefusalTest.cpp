/*
 * Checks the text shown when the message store, or something on the way to it, belongs to another
 * user. Each row builds a small tree of folders, links and files with chosen owners, then asks for
 * the text twice, once as an ordinary user and once as root. AnotherUsersPlace finds the foreign
 * place and StoreRefusalMessage words it. Changing owners needs root, so the test is skipped for
 * anyone else.
 */
#include "StoreRefusal.h"
#include "AsUser.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr uid_t kUser = 65534; // nobody
// The expected texts show this user as the bare number 4242, so the id must have no account name
// on the machine; 65534 in turn must be named nobody.
constexpr uid_t kThirdUser = 4242;

// These helpers return void because a failing ASSERT leaves the function with a plain return.
void Folder(const fs::path& path, uid_t owner, mode_t mode = 0755) {
    fs::create_directories(path);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    // create_directories makes the folder under the process's umask; chmod then sets the exact
    // mode, including the sticky bit of 01777.
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void File(const fs::path& path, uid_t owner) {
    std::ofstream(path) << "[Configuration]\n";
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
}

void Link(const fs::path& target, const fs::path& at, uid_t owner) {
    ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
    // lchown changes the link itself; chown would follow it and change the owner of the target.
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
}

// What the box says to user about the store at file, "" when the store is the user's to use.
std::string Box(uid_t user, const fs::path& file) {
    // geteuid is called inside the function handed to AsUser, so the text names the user it runs
    // as and not the root that started the test.
    return AsUser(user, [&] {
        const auto place = AnotherUsersPlace(file, LinkHandling::WriteThrough);
        return place ? StoreRefusalMessage("Dazuvuz", *place, ::geteuid()) : std::string();
    });
}
} // namespace

// The user (nobody) and root each start on the same store: each is told what is wrong and a way
// out that gets past it, never one that sends the user to the other and back.
TEST(StoreRefusal, EachUserIsToldWhatIsWrongAndAWayOutThatLeadsNowhereBack) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to other users";
    const std::string unchanged = " Dazuvuz ends without changing anything.\n";
    const std::string moveAway =
        "The folder it is in is yours: move it away to start without messages, or ask "
        "root to give it to you (chown).";
    // The two texts are kept short by marks that spell fills in: "|" for the sentence between
    // problem and advice, "MOVE" for the advice to move the folder away.
    struct Row {
        const char* name;
        void (*make)(const fs::path& base);
        const char* store; // below base
        // What the user is told, and what root is told; "$" stands for base.
        const char* toUser;
        const char* toRoot;
    };
    const Row rows[] = {
        {.name = "the user's store in a folder of root's in the user's home",
         .make =
             [](const fs::path& b) {
                 // Home is nobody's and cfg is root's, so nobody is stopped at the folder, while
                 // root is stopped at the file inside it.
                 Folder(b / "home", kUser);
                 Folder(b / "home/cfg", 0);
                 File(b / "home/cfg/s", kUser);
             },
         .store = "home/cfg/s",
         .toUser = "Dazuvuz runs as the user nobody, but the folder of its message data\n$/home/cfg\n"
                   "belongs to the user root.|MOVE",
         .toRoot =
             "Dazuvuz runs as the user root, but its message data\n$/home/cfg/s\nbelongs to the user "
             "nobody.|The folder it is in is yours: give it to nobody (chown) and start it as nobody, or "
             "move the file away to start without messages."},
        {.name = "a third user's link in the user's home",
         .make =
             [](const fs::path& b) {
                 Folder(b / "home", kUser);
                 Folder(b / "elsewhere", kUser);
                 // The link leads to a folder of the user's own, yet the link's owner decides:
                 // 4242 could point it elsewhere at any time.
                 Link(b / "elsewhere", b / "home/cfg", kThirdUser);
             },
         .store = "home/cfg/s",
         .toUser =
             "Dazuvuz runs as the user nobody, but the link\n$/home/cfg\non the way to its message data "
             "belongs to the user 4242.|The folder it is in is yours: replace the link with a folder "
             "or file of your own.",
         .toRoot = "Dazuvuz runs as the user root, but the link\n$/home/cfg\non the way to its message data "
                   "belongs to the user 4242.|Start it as nobody."},
        {.name = "a third user's folder in the user's home",
         .make =
             [](const fs::path& b) {
                 Folder(b / "home", kUser);
                 Folder(b / "home/cfg", kThirdUser);
             },
         .store = "home/cfg/s",
         .toUser = "Dazuvuz runs as the user nobody, but the folder of its message data\n$/home/cfg\n"
                   "belongs to the user 4242.|MOVE",
         .toRoot = "Dazuvuz runs as the user root, but the folder of its message data\n$/home/cfg\n"
                   "belongs to the user 4242.|Start it as 4242."},
        {.name = "a third user's store in a shared folder that keeps each file to its owner",
         .make =
             [](const fs::path& b) {
                 // In a sticky folder a file can be moved or removed by its owner, the folder's
                 // owner or root. Nobody is none of these here, so the advice is to ask root.
                 Folder(b / "tmp", 0, 01777);
                 File(b / "tmp/s", kThirdUser);
             },
         .store = "tmp/s",
         .toUser =
             "Dazuvuz runs as the user nobody, but its message data\n$/tmp/s\nbelongs to the user 4242.|"
             "You cannot change this yourself: ask root to give it to you (chown).",
         .toRoot = "Dazuvuz runs as the user root, but its message data\n$/tmp/s\nbelongs to the user 4242.|"
                   "Start it as 4242."},
        {.name = "a third user's link in a folder of root's",
         .make =
             [](const fs::path& b) {
                 Folder(b / "etc", 0);
                 Folder(b / "elsewhere", kUser);
                 // The same link as in the user's home, but the folder around it is root's, so the
                 // advice changes sides: root can replace the link and nobody has to ask.
                 Link(b / "elsewhere", b / "etc/cfg", kThirdUser);
             },
         .store = "etc/cfg/s",
         .toUser = "Dazuvuz runs as the user nobody, but the link\n$/etc/cfg\non the way to its message data "
                   "belongs to the user 4242.|You cannot change this yourself: ask root to replace it.",
         .toRoot =
             "Dazuvuz runs as the user root, but the link\n$/etc/cfg\non the way to its message data "
             "belongs to the user 4242.|The folder it is in is yours: replace the link with a folder or "
             "file of your own."},
    };
    const auto spell = [&](std::string text, const fs::path& base) {
        text.replace(text.find('|'), 1, unchanged);
        // MOVE is replaced before the path goes in, so the search cannot hit letters of the path.
        if (const auto move = text.find("MOVE"); move != std::string::npos)
            text.replace(move, 4, moveAway);
        // A loop, so that a text may name the base more than once or not at all.
        for (std::size_t at; (at = text.find('$')) != std::string::npos;)
            text.replace(at, 1, base.string());
        return text;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        // The path without links in it, so the links on the way to the store are those the row
        // made.
        const fs::path base = fs::canonical(folder.path);
        row.make(base);
        EXPECT_EQ(Box(kUser, base / row.store), spell(row.toUser, base));
        EXPECT_EQ(Box(0, base / row.store), spell(row.toRoot, base));
    }
}
