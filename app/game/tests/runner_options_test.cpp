/*
 * Checks that parseRunnerOptions turns a list of command-line words into either a set of options
 * or an error text. One test reads the fields back from three argument lists that must be
 * accepted; the other walks a table of lists that must be refused. The tests share no state and
 * create none of the files they name, so parsing has to succeed without those files being there.
 */
#include "app/game/runner_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game_app {
namespace {

using testing::HasSubstr;

TEST(RunnerOptions, ReadsEveryOption) {
    // Some options exclude each other, so one list cannot hold them all: --replay refuses --scene,
    // --frames and --input, and --headless refuses --size and --fullscreen.
    const auto options = parseRunnerOptions(
        {"--headless", "--scene", "Shop Scene", "--frames", "600", "--seed", "18446744073709551615",
         "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--input", "in.txt", "--record",
         "run.session", "--dump-state", "state.txt"});
    // Stops the test here on a refusal, as value() below needs a successful result.
    ASSERT_TRUE(options) << options.error();
    EXPECT_TRUE(options.value().headless);
    EXPECT_EQ(options.value().scene, "Shop Scene");
    EXPECT_EQ(options.value().frames, 600);
    // This is 2^64 - 1, the largest unsigned 64-bit number; a seed read through a signed or
    // floating type would not come back exactly.
    EXPECT_EQ(options.value().seed, 18446744073709551615ull);
    EXPECT_EQ(options.value().dataDirectory, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.value().assetsDirectory, std::filesystem::path("/tmp/a"));
    EXPECT_EQ(options.value().inputFile, std::filesystem::path("in.txt"));
    EXPECT_EQ(options.value().recordFile, std::filesystem::path("run.session"));
    EXPECT_EQ(options.value().dumpStateFile, std::filesystem::path("state.txt"));
    EXPECT_FALSE(options.value().replayFile);

    // Recording is allowed during a replay, unlike the options that would change what is replayed.
    const auto replay = parseRunnerOptions({"--replay", "run.session", "--record", "again"});
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay.value().replayFile, std::filesystem::path("run.session"));
    // Options that were not given stay unset instead of taking a default, so a caller can tell the
    // two apart.
    EXPECT_FALSE(replay.value().scene);
    EXPECT_FALSE(replay.value().frames);

    const auto windowed = parseRunnerOptions(
        {"--size", "640x480", "--fullscreen", "--screenshot", "shot.png", "--frames", "3"});
    ASSERT_TRUE(windowed) << windowed.error();
    EXPECT_FALSE(windowed.value().headless);
    EXPECT_EQ(windowed.value().windowWidth, 640);
    EXPECT_EQ(windowed.value().windowHeight, 480);
    EXPECT_TRUE(windowed.value().fullscreen);
    EXPECT_EQ(windowed.value().screenshotFile, std::filesystem::path("shot.png"));
}

TEST(RunnerOptions, RefusesBadValuesWithOneLineNamingTheOption) {
    // Each row pairs the arguments with a fragment of the expected error, leaving the rest of the
    // wording free. Several rows sit just past a limit: the --seed value is 2^64, one too many,
    // and 16385 is one more than 16384. 16384x16384 makes 268435456 pixels, four times the
    // 67108864 allowed. Conflicts appear in both orders, so the error must name the same option
    // whichever came first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "-1"}, "option --frames expects a whole number"},
        {{"--frames", "12x"},
         "option --frames expects a whole number of frames, 0 or more; got \"12x\""},
        {{"--frames"}, "option --frames needs a value"},
        {{"--seed", "18446744073709551616"}, "option --seed expects a whole number"},
        {{"--scene", ""}, "option --scene needs a scene name"},
        {{"--data-dir", ""}, "option --data-dir needs a folder"},
        {{"--fast"}, "unknown option --fast"},
        {{"--record", ""}, "option --record needs a file"},
        {{"--replay", "a", "--frames", "5"}, "option --frames cannot be given with --replay"},
        {{"--input", "a", "--replay", "b"}, "option --input cannot be given with --replay"},
        {{"--scene", "Sample", "--replay", "b"}, "option --scene cannot be given with --replay"},
        {{"--size", "1280"}, "option --size expects WIDTHxHEIGHT"},
        {{"--size", "8x8"}, "option --size expects WIDTHxHEIGHT"},
        {{"--size", "16385x100"}, "option --size expects WIDTHxHEIGHT"},
        {{"--size", "16384x16384"}, "at most 67108864 pixels"},
        {{"--size", "-640x480"}, "option --size expects WIDTHxHEIGHT"},
        {{"--headless", "--size", "640x480"}, "option --size needs the window"},
        {{"--fullscreen", "--headless"}, "option --fullscreen needs the window"},
        {{"--screenshot", "a.png", "--frames", "0"},
         "option --screenshot needs at least one frame"},
    };
    for (const auto& [arguments, error] : cases) {
        const auto options = parseRunnerOptions(arguments);
        // An accepted row ends the test, since there is no error to read; a wrong text only fails
        // its own row and the loop goes on.
        ASSERT_FALSE(options) << arguments.front();
        EXPECT_THAT(options.error(), HasSubstr(error));
        EXPECT_EQ(options.error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace game_app
