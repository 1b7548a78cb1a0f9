#include "HostFiles.h"
#include "InstallerHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct Folder {
    fs::path path;
    Folder() {
        char pattern[] = "/tmp/installXXXXXX";
        path = mkdtemp(pattern);
        fs::permissions(path, fs::perms(0755));
    }
    ~Folder() {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(path, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(path, error);
    }
};

// Runs the helper, as another user when asked; returns what it printed.
std::string Install(const fs::path& helper, const fs::path& home, const fs::path& start, const std::string& typed,
                    bool asOrdinaryUser) {
    std::string command = asOrdinaryUser ? "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    command += "'" + helper.string() + "' '" + home.string() + "' '" + start.string() + "' '" + typed + "'";
    FILE* output = popen(command.c_str(), "r");
    std::string said;
    char buffer[512];
    while (output && std::fgets(buffer, sizeof buffer, output))
        said += buffer;
    if (output)
        pclose(output);
    return said;
}

struct Installation {
    Folder folder;
    fs::path home = folder.path / "home";
    fs::path downloads = home / "Downloads";
    fs::path helper = folder.path / "install_helper";

    Installation() {
        fs::create_directories(downloads);
        std::ofstream(downloads / "Dazuvuz.exe") << "program";
        std::ofstream(downloads / "Readme.txt") << "manual";
        fs::copy_file(INSTALL_HELPER, helper);
        fs::permissions(helper, fs::perms(0755));
    }
};
} // namespace

TEST(InstallOnHostFiles, LinuxPathsGoWhereAShellWouldPutThem) {
    Installation setup;
    const fs::path outside = setup.folder.path / "opt";
    struct Row {
        std::string typed;
        fs::path expectFolder;
    };
    const Row rows[] = {
        {"~/apps/ruvello", setup.home / "apps" / "ruvello"},
        {outside.string() + "/ruvello", outside / "ruvello"},
        {"C:/inst/", setup.home / "inst"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        const std::string said = Install(setup.helper, setup.home, setup.downloads, row.typed, false);
        EXPECT_EQ(said, "Destination directory does not exist! Should it be created?\nchosen 1 copied 1\n");
        EXPECT_TRUE(fs::is_regular_file(row.expectFolder / "Dazuvuz.exe"));
        EXPECT_TRUE(fs::is_regular_file(row.expectFolder / "Readme.txt"));
    }
    EXPECT_FALSE(fs::exists(setup.downloads / "~")) << "no folder named ~";
    EXPECT_FALSE(fs::exists(setup.downloads / "tmp")) << "an absolute path is not below the start folder";
}

// Root may write anywhere; these run the helper as an ordinary user, whom permissions refuse.
TEST(InstallOnHostFiles, AsAnOrdinaryUserRefusedFoldersAreReportedAndNothingIsLeft) {
    if (geteuid() != 0 || !fs::exists("/usr/bin/setpriv"))
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    Installation setup;
    fs::permissions(setup.folder.path, fs::perms(0755));
    for (const auto& entry : fs::recursive_directory_iterator(setup.home))
        fs::permissions(entry.path(), fs::is_directory(entry) ? fs::perms(0755) : fs::perms(0644));
    fs::permissions(setup.home, fs::perms(0755));
    // Folders that belong to root and that the user may only read.
    fs::create_directories(setup.home / "locked" / "inst");
    fs::permissions(setup.home / "locked" / "inst", fs::perms(0555));
    fs::permissions(setup.home / "locked", fs::perms(0555));

    const std::string created =
        Install(setup.helper, setup.home, setup.downloads, "~/locked/new/ruvello", true);
    EXPECT_EQ(created, "Destination directory does not exist! Should it be created?\n"
                       "Error in creating directory!\nchosen 0 copied 0\n");
    EXPECT_FALSE(fs::exists(setup.home / "locked" / "new"));

    const std::string copied = Install(setup.helper, setup.home, setup.downloads, "~/locked/inst", true);
    EXPECT_EQ(copied, "Directory '~/locked/inst' already exists. Continue installation anyway?\n"
                      "Error in copying file!\nchosen 1 copied 0\n");
    EXPECT_TRUE(fs::is_empty(setup.home / "locked" / "inst")) << "no half file, no temporary";
}
