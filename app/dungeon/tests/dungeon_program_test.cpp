// Runs the built program the way a level designer does: exit status, messages, files.
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/files/tests/output_targets.h"
#include "platform/image/tests/temporary_folder.h"

namespace {

using engine::testing::readFile;
using engine::testing::TemporaryFolder;
using engine::testing::writeFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the program with `arguments` (shell words) and collects its exit status and output.
ProgramRun runProgram(const TemporaryFolder& folder, const std::string& arguments) {
    const std::string out = (folder.path() / ".stdout").string();
    const std::string err = (folder.path() / ".stderr").string();
    const int raw = std::system(("cd '" + folder.path().string() + "' && '" DUNGEON_PROGRAM "' " +
                                 arguments + " >'" + out + "' 2>'" + err + "'")
                                    .c_str());
    ProgramRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

TEST(DungeonProgram, BadInputExitsTwoWithOneLineAndWritesNothing) {
    TemporaryFolder folder;
    writeFile(folder.path() / "kept.json", "previous layout");
    const char* const commands[] = {
        "--width 12x --output kept.json",
        "--length -3 --format json --output kept.json",
        "--seed 1 --bogus --output kept.json",
        "--format png",
        "--seed 1 --format json --output missing/level.json",
        "--seed 1 --format png --output missing/level.png",
    };
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const ProgramRun run = runProgram(folder, command);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, MatchesRegex("dungeon: [^\n]+\n"));
        EXPECT_EQ(folder.entries(), std::set<std::string>{"kept.json"});
        EXPECT_EQ(readFile(folder.path() / "kept.json"), "previous layout");
    }
}

TEST(DungeonProgram, SameSeedSameBytesInEveryFormat) {
    TemporaryFolder folder;
    for (const std::string format : {"ascii", "json", "svg", "png"}) {
        SCOPED_TRACE(format);
        const std::string common = "--width 90 --length 60 --walls --format " + format;
        ASSERT_EQ(runProgram(folder, common + " --seed 11 --output a").status, 0);
        ASSERT_EQ(runProgram(folder, common + " --seed 11 --output b").status, 0);
        ASSERT_EQ(runProgram(folder, common + " --seed 12 --output c").status, 0);
        EXPECT_EQ(readFile(folder.path() / "a"), readFile(folder.path() / "b"));
        EXPECT_NE(readFile(folder.path() / "a"), readFile(folder.path() / "c"));
        EXPECT_EQ(folder.entries(), (std::set<std::string>{"a", "b", "c"}));
        std::filesystem::remove(folder.path() / "a");
        std::filesystem::remove(folder.path() / "b");
        std::filesystem::remove(folder.path() / "c");
    }
}

TEST(DungeonProgram, DrawnSeedIsReportedAndReproducesTheLayout) {
    TemporaryFolder folder;
    const ProgramRun drawn = runProgram(folder, "--format json");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_THAT(drawn.err, MatchesRegex("dungeon: seed [0-9]+ .*\n"));
    const std::string seed = drawn.err.substr(14, drawn.err.find(' ', 14) - 14);

    const ProgramRun again = runProgram(folder, "--format json --seed " + seed);

    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, drawn.out);
    EXPECT_THAT(drawn.out, HasSubstr("\"seed\": " + seed + ","));
}

TEST(DungeonProgram, OutputFollowsLinksAndWritesPipesAndDevicesInPlace) {
    TemporaryFolder folder;
    engine::testing::OutputTargets targets(folder.path());
    for (const auto& target : targets.kinds()) {
        targets.expectWrite(target);
        const ProgramRun run =
            runProgram(folder, "--seed 3 --format json --output '" + target.path.string() + "'");
        EXPECT_EQ(run.status, 0) << target.kind << ": " << run.err;
        targets.check(target, "{");
    }
    const ProgramRun dash = runProgram(folder, "--seed 3 --format json --output -");
    EXPECT_EQ(dash.status, 0) << dash.err;
    EXPECT_THAT(dash.out, HasSubstr("\"seed\": 3,"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "-"));
}

TEST(DungeonProgram, HelpGoesToStandardOutput) {
    TemporaryFolder folder;
    const ProgramRun run = runProgram(folder, "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr("usage: dungeon"));
    EXPECT_EQ(run.err, "");
}

}  // namespace
