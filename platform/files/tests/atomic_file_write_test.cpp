/*
 * Exercises writeFileAtomically on real files in a temporary folder, checking what a write leaves
 * behind as well as what it stores. A call gives nullopt on success and a message otherwise, so
 * the tests compare with nullopt or search the text. Results are read back through the file system
 * with the fixture's helpers, and counting the folder's entries exposes a stray temporary. Links,
 * pipes, devices, leftovers of dead processes and blocked targets each get their own setup.
 */
#include "platform/files/atomic_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileWriteTest : public ::testing::Test {
  protected:
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        // An empty file and one that cannot be opened both insert nothing here, so the two read
        // back alike.
        out << in.rdbuf();
        return out.str();
    }
    // Counts direct children only, links included; the contents of a subfolder do not show in the
    // number.
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(root_), {}));
    }
    static fs::perms permissions(const fs::path& file) {
        return fs::status(file).permissions() & fs::perms::all;
    }
    // Must be declared before root_, whose initialiser asks it for the path.
    TemporaryDirectory folder_;
    fs::path root_ = folder_.path();
};

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(AtomicFileWriteTest, WritesAndReplacesWholeContentsWithTheGivenMode) {
    const fs::path file = root_ / "session.txt";
    // The explicit length keeps the bytes after the embedded NUL; built from the literal alone,
    // the string would end after the first letter.
    const std::string binary("a\0b\nlong line", 13);
    ASSERT_EQ(writeFileAtomically(file, binary, 0600), std::nullopt);
    EXPECT_EQ(read(file), binary);
    EXPECT_EQ(permissions(file), kOwnerOnly);

    ASSERT_EQ(writeFileAtomically(file, "short"), std::nullopt);
    EXPECT_EQ(read(file), "short");
    EXPECT_EQ(permissions(file), kOwnerOnly) << "a replaced file keeps its mode";
    ASSERT_EQ(writeFileAtomically(file, ""), std::nullopt);
    EXPECT_EQ(read(file), "");
    EXPECT_EQ(entries(), 1);  // no temporary files left behind
}

TEST_F(AtomicFileWriteTest, ALinkIsFollowedAndKeptAndANameNearTheLimitWorks) {
    const fs::path target = root_ / "real.txt";
    std::ofstream(target) << "old";
    fs::permissions(target, kOwnerOnly);
    fs::create_symlink("real.txt", root_ / "link.txt");
    fs::create_symlink("link.txt", root_ / "link_to_link.txt");
    fs::create_symlink("made_through_link.txt", root_ / "dangling.txt");
    // A rename over real.txt would leave this second name on the old inode, still reading "old".
    // The check below therefore passes only if the shared inode itself receives the new contents.
    fs::create_hard_link(target, root_ / "second_name.txt");

    ASSERT_EQ(writeFileAtomically(root_ / "link_to_link.txt", "through links"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(root_ / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(root_ / "link_to_link.txt"));
    EXPECT_EQ(read(target), "through links");
    EXPECT_EQ(read(root_ / "second_name.txt"), "through links") << "both names see it";
    EXPECT_EQ(permissions(target), kOwnerOnly);

    ASSERT_EQ(writeFileAtomically(root_ / "dangling.txt", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(root_ / "dangling.txt"));
    EXPECT_EQ(read(root_ / "made_through_link.txt"), "new");

    // File names usually end at 255 bytes, so a temporary named by adding more than five
    // characters to this one could not be created.
    const fs::path longName = root_ / std::string(250, 'n');
    ASSERT_EQ(writeFileAtomically(longName, "long"), std::nullopt);
    EXPECT_EQ(read(longName), "long");

    fs::create_symlink("loop_b", root_ / "loop_a");
    fs::create_symlink("loop_a", root_ / "loop_b");
    const auto loop = writeFileAtomically(root_ / "loop_a", "never");
    ASSERT_TRUE(loop.has_value());
    EXPECT_NE(loop->find("symbolic link"), std::string::npos) << *loop;
    EXPECT_EQ(entries(), 9) << "no temporary files left behind";
}

TEST_F(AtomicFileWriteTest, ANamedPipeAndADeviceAreWrittenNotReplaced) {
    const fs::path pipe = root_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reader needs its own thread because opening a pipe for one end normally waits for the
    // other. It collects text until the writer closes, which is when get() below can return.
    auto received = std::async(std::launch::async, [&] { return read(pipe); });
    ASSERT_EQ(writeFileAtomically(pipe, "through the pipe"), std::nullopt);
    EXPECT_EQ(received.get(), "through the pipe");
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A null device of our own, made beside the test's files (only a privileged user can).
    const fs::path device = root_ / "null";
    if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    ASSERT_EQ(writeFileAtomically(device, "into nothing"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(entries(), 2);
}

TEST_F(AtomicFileWriteTest, ATemporaryLeftByAKilledWriterIsRemovedByTheNextWrite) {
    // A child that exits at once gives the number of a process that no longer runs.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    // Reaping the child matters: until then it stays a zombie whose process number still counts as
    // existing, and the abandoned file would seem to have a living owner.
    waitpid(gone, nullptr, 0);
    const fs::path abandoned = root_ / (".gloom-" + std::to_string(gone) + "-0.tmp");
    // The parent process is still running, so a file carrying its number stands for another
    // writer's unfinished work and has to survive.
    const fs::path live = root_ / (".gloom-" + std::to_string(getppid()) + "-0.tmp");
    std::ofstream(abandoned) << "half";
    std::ofstream(live) << "a write still going on";
    std::ofstream(root_ / ".gloom-notes.tmp") << "not ours";

    ASSERT_EQ(writeFileAtomically(root_ / "out.txt", "whole"), std::nullopt);
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(root_ / ".gloom-notes.tmp"));
}

TEST_F(AtomicFileWriteTest, FailureLeavesTheTargetAndNoTemporary) {
    const fs::path directoryTarget = root_ / "occupied";
    fs::create_directory(directoryTarget);
    // Gives the folder contents, so the test can show that a refused write leaves them alone.
    std::ofstream(directoryTarget / "inside") << "kept";

    const std::optional<std::string> folderError = writeFileAtomically(directoryTarget, "new");
    ASSERT_TRUE(folderError.has_value());
    EXPECT_NE(folderError->find(directoryTarget.string()), std::string::npos) << *folderError;
    EXPECT_EQ(read(directoryTarget / "inside"), "kept");
    EXPECT_EQ(entries(), 1);

    // With the parent folder absent the write fails at its first step, making the temporary. The
    // entry count then also shows that the missing folder was not created.
    const std::optional<std::string> createError =
        writeFileAtomically(root_ / "missing" / "file", "new");
    ASSERT_TRUE(createError.has_value());
    EXPECT_NE(createError->find("create temporary file"), std::string::npos) << *createError;
    EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace engine
