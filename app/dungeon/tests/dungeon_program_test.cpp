// Runs the built program the way a level designer does: exit status, messages, files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/files/tests/output_targets.h"
#include "platform/testing/file_contents.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace {

using engine::ProgramRun;
using engine::TemporaryDirectory;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

/// Runs the program in `folder` with `arguments` (shell words); its two streams kept apart.
ProgramRun runProgram(const TemporaryDirectory& folder, const std::string& arguments) {
    // The quotes keep a program path with spaces in one piece; the arguments stay unquoted so that
    // the shell splits them into words.
    return engine::runProgram("'" DUNGEON_PROGRAM "' " + arguments,
                              {.workingDirectory = folder.path(), .separateErrors = true});
}

TEST(DungeonProgram, BadInputExitsTwoWithOneLineAndWritesNothing) {
    TemporaryDirectory folder;
    ASSERT_TRUE(engine::writeFileContents(folder / "kept.json", "previous layout"));
    // Covers a malformed number, a negative length, an unknown option, PNG without an output file,
    // and a target in a folder that does not exist. Where kept.json is the target, it must survive
    // the failed run.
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
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_THAT(run.errors, MatchesRegex("dungeon: [^\n]+\n"));
        // An exact listing also catches a leftover temporary file or a newly created "missing"
        // folder.
        EXPECT_EQ(folder.entries(), std::set<std::string>{"kept.json"});
        EXPECT_EQ(engine::readFileContents(folder.path() / "kept.json"), "previous layout");
    }
}

TEST(DungeonProgram, SameSeedSameBytesInEveryFormat) {
    TemporaryDirectory folder;
    for (const std::string format : {"ascii", "json", "svg", "png"}) {
        SCOPED_TRACE(format);
        const std::string common = "--width 90 --length 60 --walls --format " + format;
        ASSERT_EQ(runProgram(folder, common + " --seed 11 --output a").exitCode, 0);
        ASSERT_EQ(runProgram(folder, common + " --seed 11 --output b").exitCode, 0);
        ASSERT_EQ(runProgram(folder, common + " --seed 12 --output c").exitCode, 0);
        EXPECT_EQ(engine::readFileContents(folder.path() / "a"),
                  engine::readFileContents(folder.path() / "b"));
        // Without a differing seed, a program that ignored --seed would pass the comparison above.
        EXPECT_NE(engine::readFileContents(folder.path() / "a"),
                  engine::readFileContents(folder.path() / "c"));
        EXPECT_EQ(folder.entries(), (std::set<std::string>{"a", "b", "c"}));
        // Clears the folder for the next format; otherwise an old file could stand in for one that
        // a later run failed to write.
        std::filesystem::remove(folder.path() / "a");
        std::filesystem::remove(folder.path() / "b");
        std::filesystem::remove(folder.path() / "c");
    }
}

TEST(DungeonProgram, DrawnSeedIsReportedAndReproducesTheLayout) {
    TemporaryDirectory folder;
    const ProgramRun drawn = runProgram(folder, "--format json");
    ASSERT_EQ(drawn.exitCode, 0) << drawn.errors;
    // Has to hold before the seed is cut out, as the offsets below depend on this exact beginning
    // and on a space after the digits.
    ASSERT_THAT(drawn.errors, MatchesRegex("dungeon: seed [0-9]+ .*\n"));
    // "dungeon: seed " is 14 characters long. For "dungeon: seed 42 ..." the next space is at 16,
    // so 16 - 14 = 2 characters are taken: "42".
    const std::string seed = drawn.errors.substr(14, drawn.errors.find(' ', 14) - 14);

    const ProgramRun again = runProgram(folder, "--format json --seed " + seed);

    EXPECT_EQ(again.exitCode, 0);
    // A seed given by the user is not reported back, so the error stream stays empty.
    EXPECT_EQ(again.errors, "");
    EXPECT_EQ(again.output, drawn.output);
    EXPECT_THAT(drawn.output, HasSubstr("\"seed\": " + seed + ","));
}

TEST(DungeonProgram, OutputFollowsLinksAndWritesPipesAndDevicesInPlace) {
    TemporaryDirectory folder;
    engine::testing::OutputTargets targets(folder.path());
    for (const auto& target : targets.kinds()) {
        // Has to stay ahead of the run, with the matching check after it, for each kind of target
        // in turn.
        targets.expectWrite(target);
        const ProgramRun run =
            runProgram(folder, "--seed 3 --format json --output '" + target.path.string() + "'");
        EXPECT_EQ(run.exitCode, 0) << target.kind << ": " << run.errors;
        targets.check(target, "{");
    }
    // A single dash selects standard output, so the JSON must arrive there and no file of that
    // name may appear.
    const ProgramRun dash = runProgram(folder, "--seed 3 --format json --output -");
    EXPECT_EQ(dash.exitCode, 0) << dash.errors;
    EXPECT_THAT(dash.output, HasSubstr("\"seed\": 3,"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "-"));
}

TEST(DungeonProgram, HelpGoesToStandardOutput) {
    TemporaryDirectory folder;
    const ProgramRun run = runProgram(folder, "--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("usage: dungeon"));
    // Requested help is a success, not an error: status 0 and nothing on the error stream.
    EXPECT_EQ(run.errors, "");
}

}  // namespace
