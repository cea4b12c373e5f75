/*
 * Checks how the data folder is chosen from environment values and how it is then prepared on
 * disk. The choice is tested as a plain function of two strings and once through the real
 * environment, which that test changes for the whole process and puts back. Preparation runs
 * against a temporary folder and reports failure as text, which must hold both the reason and the
 * path.
 */
#include "platform/files/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary directory, removed with the fixture.
class DataDirectoryTest : public ::testing::Test {
  protected:
    static fs::perms permissionsOf(const fs::path& p) {
        return fs::status(p).permissions() & fs::perms::all;
    }
    // Must come before root_, which is initialised from it.
    TemporaryDirectory folder_;
    fs::path root_ = folder_.path();
};

TEST(DataDirectoryFrom, PrefersAbsoluteXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG value wins even when a home is given. A relative one is passed over:
    // "relative/data" with "/home/a" yields "/home/a/.local/share/gloomcrawl".
    const Case cases[] = {
        {"/data", "/home/a", "/data/gloomcrawl"},
        {"relative/data", "/home/a", "/home/a/.local/share/gloomcrawl"},
        {"", "/home/a", "/home/a/.local/share/gloomcrawl"},
        {nullptr, "/home/a", "/home/a/.local/share/gloomcrawl"},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataDirectoryFrom(c.xdg, c.home), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(DataDirectoryFrom, DefaultReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv; afterwards saved
    // is only compared with null.
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(defaultDataDirectory(), fs::path("/somewhere/data/gloomcrawl"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(defaultDataDirectory().empty());  // HOME or the user database
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (saved) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    }
}

TEST_F(DataDirectoryTest, CreatesMissingFoldersOwnerOnlyAndKeepsExistingOnes) {
    // Group access makes this mode differ from the owner-only one given to new folders, so a call
    // that reset existing folders would be noticed.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path target = root_ / "a" / "b" / "gloomcrawl";
    EXPECT_EQ(prepareDataDirectory(target), std::nullopt);
    EXPECT_TRUE(fs::is_directory(target));
    for (const fs::path& created : {root_ / "a", root_ / "a" / "b", target}) {
        EXPECT_EQ(permissionsOf(created), fs::perms::owner_all) << created;
    }
    EXPECT_EQ(permissionsOf(root_),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // Preparing again is harmless.
    EXPECT_EQ(prepareDataDirectory(target / ""), std::nullopt);
}

TEST_F(DataDirectoryTest, ReportsPathsThatCannotHoldFiles) {
    std::ofstream(root_ / "file") << "x";
    struct Case {
        fs::path directory;
        const char* reason;
    };
    // The search is case-sensitive, which tells two failures apart: the lower-case text for a path
    // that is itself a file, and the system's own capitalised wording for a path below one.
    const Case cases[] = {
        {root_ / "file", "not a directory"},
        {root_ / "file" / "below", "Not a directory"},
        {"/proc/gloomcrawl-cannot-exist", "cannot create"},
        {"", "no location known"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> error = prepareDataDirectory(c.directory);
        ASSERT_TRUE(error.has_value()) << c.directory;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_NE(error->find(c.directory.string()), std::string::npos) << *error;
    }
}

TEST_F(DataDirectoryTest, ReportsAFolderWithoutWriteAccess) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not bind the superuser";
    }
    // The folder exists, so there is nothing to create and the error has to come from a check of
    // write access. Being empty, it can still be removed later, since that needs write access to
    // its parent.
    fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    const std::optional<std::string> error = prepareDataDirectory(root_);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("not writable"), std::string::npos) << *error;
}

}  // namespace
}  // namespace engine
