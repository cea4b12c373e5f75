// The helpers every test relies on: temporary folders that go away whatever the test left in
// them, and running a program with its output and exit status collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/testing/file_contents.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `made` outlives the inner scope, so the path can be checked once the destructor has run. For an
// ordinary user the locked folders stop the first removal, which brings the unlocking and the
// second removal into play.
TEST(TemporaryDirectory, GoesWithEverythingInItEvenFoldersLockedByTheTest) {
    fs::path made;
    {
        const TemporaryDirectory folder;
        made = folder.path();
        ASSERT_TRUE(fs::is_directory(made));
        fs::create_directories(folder / "locked" / "inner");
        ASSERT_TRUE(writeFileContents(folder / "locked" / "inner" / "save.txt", "kept"));
        EXPECT_EQ(readFileContents(folder / "locked" / "inner" / "save.txt"), "kept");
        // The inner folder is locked first: once its parent loses the execute right, an ordinary
        // user can no longer change the rights of anything below it.
        fs::permissions(folder / "locked" / "inner", fs::perms::none);
        fs::permissions(folder / "locked", fs::perms::owner_read);
        // Listing `folder` needs rights on that folder alone, so it works while its child is
        // locked.
        EXPECT_EQ(folder.entries(), std::set<std::string>{"locked"});
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST(TemporaryDirectory, EachIsAFreshEmptyFolder) {
    // Both are alive at once, so neither can take over the name of a removed folder.
    const TemporaryDirectory first;
    const TemporaryDirectory second;
    EXPECT_NE(first.path(), second.path());
    EXPECT_TRUE(first.entries().empty());
}

TEST(RunProgram, CollectsTheExitStatusAndWhatItWrites) {
    struct Case {
        const char* commandLine;
        bool separateErrors;
        int exitCode;
        std::string output;
        std::string errors;
    };
    // The first two rows run the same command with the streams sharing one pipe, then with one
    // each. `$$` is the shell's own process id, so the third row kills the shell and leaves no
    // exit status, hence -1. In the last row both 127 and the message come from the shell, and the
    // wording with `sh: 1:` is that of dash.
    const Case cases[] = {
        {"echo out; echo err >&2; exit 3", false, 3, "out\nerr\n", ""},
        {"echo out; echo err >&2; exit 3", true, 3, "out\n", "err\n"},
        {"kill -9 $$", false, -1, "", ""},
        {"read line; echo \"[$line]\"", false, 0, "[]\n", ""},  // no input to wait for
        {"/nonexistent/program", true, 127, "", "sh: 1: /nonexistent/program: not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        const ProgramRun run = runProgram(c.commandLine, {.separateErrors = c.separateErrors});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.output, c.output);
        EXPECT_EQ(run.errors, c.errors);
    }
}

TEST(RunProgram, ReadsBothStreamsInFullWhateverTheirSizeAndRunsInTheFolderGiven) {
    const TemporaryDirectory folder;
    // Each stream far beyond a pipe's buffer: reading one only would leave the program stuck.
    const ProgramRun big = runProgram("head -c 300000 /dev/zero; head -c 200000 /dev/zero >&2",
                                      {.separateErrors = true});
    EXPECT_EQ(big.exitCode, 0);
    EXPECT_EQ(big.output.size(), 300000u);
    EXPECT_EQ(big.errors.size(), 200000u);

    const ProgramRun here = runProgram("pwd; touch made", {.workingDirectory = folder.path()});
    // The temporary path may lead through a symbolic link, hence the comparison with its resolved
    // form.
    EXPECT_EQ(here.output, fs::canonical(folder.path()).string() + "\n");
    EXPECT_EQ(folder.entries(), std::set<std::string>{"made"});
}

}  // namespace
}  // namespace engine
