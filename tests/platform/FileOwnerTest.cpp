/*
 * Checks which file, folder or link on the way to a path is reported as another user's, and how
 * ownership is told for an open descriptor and a user id. Each table row builds a small tree as
 * root in a temporary folder, then asks AnotherUsersPlace under the row's user id and compares
 * path and owner as one string. Both tests need root, because giving files away does, and are
 * skipped otherwise.
 */
#include "FileOwner.h"
#include "AsUser.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Serves as user and group id alike; chown takes the bare number, so no account is looked up.
constexpr uid_t kOtherUser = 65534;

// Missing parents are created too, but only the last folder gets the owner and mode. The explicit
// chmod makes the mode independent of the umask. A failed ASSERT leaves just this helper, so the
// row still goes on to its question.
void Folder(const fs::path& path, uid_t owner, mode_t mode = 0755) {
    fs::create_directories(path);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The folder must exist already, as opening a stream creates none.
void File(const fs::path& path, uid_t owner) {
    std::ofstream(path) << "bytes";
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
}

// The target is stored as written and needn't exist, which the loop row relies on. lchown changes
// the link itself; chown would follow it and give the target away instead.
void Link(const std::string& target, const fs::path& at, uid_t owner) {
    ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
}

// What AnotherUsersPlace says when user asks, as "<path> <owner>", or "" for nothing.
std::string Ask(uid_t user, const fs::path& file, LinkHandling links) {
    return AsUser(user, [&] {
        const auto place = AnotherUsersPlace(file, links);
        return place ? place->path.string() + " " + std::to_string(place->owner) : std::string();
    });
}
} // namespace

TEST(FileOwner, AnotherUsersPlaceIsFoundOnTheWayToAFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    struct Row {
        const char* name;
        std::function<void(const fs::path& base)> make;
        const char* file; // below the base folder
        // Null expects no place to be found, and owner is then ignored.
        const char* foreign = nullptr;
        uid_t owner = kOtherUser;
        LinkHandling links = LinkHandling::WriteThrough;
        // By default root asks and kOtherUser is the stranger; rows for an ordinary user turn this
        // round.
        uid_t user = 0; // who asks
    };
    const Row rows[] = {
        {.name = "the user's own file in the user's own folder",
         .make = [](const fs::path& b) { File(b / "s", 0); },
         .file = "s"},
        {.name = "another user's file",
         .make = [](const fs::path& b) { File(b / "s", kOtherUser); },
         .file = "s",
         .foreign = "s"},
        {.name = "another user's file, replaced and not written",
         .make = [](const fs::path& b) { File(b / "s", kOtherUser); },
         .file = "s",
         .links = LinkHandling::Replace},
        {.name = "the user's own file in another user's folder",
         .make =
             [](const fs::path& b) {
                 Folder(b / "d", kOtherUser);
                 File(b / "d/s", 0);
             },
         .file = "d/s",
         .foreign = "d"},
        {.name = "no file yet, in another user's folder",
         .make = [](const fs::path& b) { Folder(b / "d", kOtherUser); },
         .file = "d/s",
         .foreign = "d"},
        {.name = "no folders yet, below another user's folder",
         .make = [](const fs::path& b) { Folder(b / "d", kOtherUser); },
         .file = "d/new/er/s",
         .foreign = "d"},
        {.name = "another user's link to root's file",
         .make =
             [](const fs::path& b) {
                 // The file is root's, so only the link's own owner can give this answer.
                 File(b / "precious", 0);
                 Link("precious", b / "s", kOtherUser);
             },
         .file = "s",
         .foreign = "s"},
        {.name = "another user's link, replaced and not followed",
         .make =
             [](const fs::path& b) {
                 // The same tree as in the row before: only the link handling differs, and with it
                 // the answer.
                 File(b / "precious", 0);
                 Link("precious", b / "s", kOtherUser);
             },
         .file = "s",
         .links = LinkHandling::Replace},
        {.name = "the user's own link to another user's file",
         .make =
             [](const fs::path& b) {
                 // The link is resolved from its own folder d, and the place expected is the plain
                 // path of theirs, without the "..".
                 Folder(b / "d", 0);
                 File(b / "theirs", kOtherUser);
                 Link("../theirs", b / "d/s", 0);
             },
         .file = "d/s",
         .foreign = "theirs"},
        {.name = "the user's own links to the user's own file",
         .make =
             [](const fs::path& b) {
                 // Two hops, s to hop to dotfiles/s, one by a relative and one by an absolute
                 // target.
                 Folder(b / "dotfiles", 0);
                 File(b / "dotfiles/s", 0);
                 Link((b / "dotfiles/s").string(), b / "hop", 0);
                 Link("hop", b / "s", 0);
             },
         .file = "s"},
        {.name = "a folder on the way that is another user's link to root's folder",
         .make =
             [](const fs::path& b) {
                 Folder(b / "etc", 0);
                 Link("etc", b / "config", kOtherUser);
             },
         .file = "config/new/s",
         .foreign = "config"},
        {.name = "a loop of links, which no write gets through",
         .make = [](const fs::path& b) { Link("s", b / "s", 0); },
         .file = "s"},
        // An ordinary user.
        {.name = "a new folder in a shared folder that keeps each file to its owner",
         .make = [](const fs::path& b) { Folder(b / "tmp", 0, 01777); },
         .file = "tmp/new/s",
         .user = kOtherUser},
        {.name = "a new folder in root's folder that anyone may write, without the sticky bit",
         .make = [](const fs::path& b) { Folder(b / "open", 0, 0777); },
         .file = "open/new/s",
         .foreign = "open",
         .owner = 0,
         .user = kOtherUser},
        {.name = "root's file in the user's own folder",
         .make =
             [](const fs::path& b) {
                 // Owning the folder isn't enough when the file itself is root's.
                 Folder(b / "d", kOtherUser);
                 File(b / "d/s", 0);
             },
         .file = "d/s",
         .foreign = "d/s",
         .owner = 0,
         .user = kOtherUser},
        {.name = "root's link to the user's own file",
         .make =
             [](const fs::path& b) {
                 // Unlike root's file in the row above, root's link isn't reported to an ordinary
                 // user.
                 Folder(b / "d", kOtherUser);
                 File(b / "d/mine", kOtherUser);
                 Link("mine", b / "d/s", 0);
             },
         .file = "d/s",
         .user = kOtherUser},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row, since the rows reuse names such as s and d.
        TemporaryFolder folder;
        // Links in the temporary folder's own path are resolved first, so that they can't make the
        // expected path differ from a resolved one.
        const fs::path base = fs::canonical(folder.path);
        row.make(base);
        const std::string expected =
            row.foreign ? (base / row.foreign).string() + " " + std::to_string(row.owner) : std::string();
        EXPECT_EQ(Ask(row.user, base / row.file, row.links), expected);
    }
}

TEST(FileOwner, AnOpenFileAndAUserAreNamedByTheirOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    TemporaryFolder folder;
    const fs::path file = folder.path / "lock";
    File(file, 0);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(BelongsToThisUser(fd));
    // The descriptor stays open while the owner changes, so the second answer must come from the
    // file's present owner, not from who opened it.
    ASSERT_EQ(::fchown(fd, kOtherUser, kOtherUser), 0);
    EXPECT_FALSE(BelongsToThisUser(fd));
    ::close(fd);
    EXPECT_EQ(UserName(0), "root");
    // The id lies above 2147483647; printed as a signed 32-bit number it would read -171510507.
    EXPECT_EQ(UserName(4123456789u), "4123456789") << "an id without a name is its number";
}
