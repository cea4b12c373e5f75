// Records sessions of the roaming scene with the built `game` program and replays them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game/tests/program_run.h"
#include "platform/preferences/preference_store.h"
#include "platform/testing/temporary_directory.h"

namespace game_app {
namespace {

using testing::HasSubstr;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The pointer passes over the roaming box, the turn key goes down twice, the cursor is
// locked for a while, and a stretch of frames runs at another frame time.
constexpr const char* kScript =
    "0 pointer 960 540\n"
    "30 down Space\n"
    "32 up Space\n"
    "100 frametime 0.04\n"
    "150 cursor locked\n"
    "160 frametime 0.0166\n"
    "200 down Space\n"
    "201 up Space\n"
    "240 cursor free\n"
    "240 pointer 100 100\n"
    "299 end\n";

/// The entries of the preference store in the data folder `folder`.
std::vector<engine::PreferenceEntry> storedPreferences(const std::filesystem::path& folder) {
    return engine::PreferenceStore::open(folder / engine::kPreferencesFileName).store.entries();
}

struct Replay : testing::Test {
    engine::TemporaryDirectory folder;
    std::filesystem::path path(const std::string& name) const { return folder.path() / name; }

    /// Runs the game; `name` names its data folder, its state dump and its recording.
    ProgramRun run(const std::string& name, const std::string& arguments) const {
        return runProgram("--headless " + arguments + " --data-dir " + path(name).string() +
                          " --dump-state " + path(name + ".state").string());
    }
    std::string state(const std::string& name) const { return readFile(path(name + ".state")); }
    std::string log(const std::string& name) const { return readFile(path(name) / "game.log"); }
};

TEST_F(Replay, ARecordedSessionReplaysBitForBitAndOnlyWithItsOwnSeedAndInput) {
    writeFile(path("input.txt"), kScript);
    const std::string script = " --input " + path("input.txt").string();
    // A first run leaves preferences that the recorded session starts from.
    ASSERT_EQ(run("recorded", "--scene Wander --frames 100 --seed 3").exitCode, 0);
    const ProgramRun recorded = run(
        "recorded", "--scene Wander --seed 7" + script + " --record " + path("session").string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    EXPECT_THAT(recorded.output, HasSubstr("game: recorded 300 frames to "));
    // The script reached the scene: the pointer and the key both had their effect.
    EXPECT_THAT(log("recorded"), HasSubstr("wanderer pointed at"));
    EXPECT_THAT(log("recorded"), HasSubstr("wanderer turns toward"));

    const std::string session = " --replay " + path("session").string();
    const ProgramRun replayed = run("replayed", session + " --record " + path("again").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(state("replayed"), state("recorded"));
    EXPECT_EQ(log("replayed"), log("recorded"));
    EXPECT_FALSE(std::filesystem::exists(path("replayed") / "preferences.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(path("replayed") / "settings.sqlite3"));

    // Replayed in the player's own data folder, after the player has played on, the session
    // leaves the player's stores alone.
    ASSERT_EQ(run("recorded", "--scene Wander --frames 200 --seed 5").exitCode, 0);
    const auto before = storedPreferences(path("recorded"));
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(run("recorded", session).exitCode, 0);
    EXPECT_EQ(storedPreferences(path("recorded")), before);
    EXPECT_THAT(state("replayed"), HasSubstr("preference int \"WanderStrides\" "));
    // Recording the replay gives the session back, preferences at the start included.
    EXPECT_EQ(readFile(path("again")), readFile(path("session")));

    std::string otherSeed = readFile(path("session"));
    otherSeed.replace(otherSeed.find("\nseed 7\n"), 8, "\nseed 8\n");
    writeFile(path("otherseed"), otherSeed);
    ASSERT_EQ(run("other", "--replay " + path("otherseed").string()).exitCode, 0);
    EXPECT_NE(state("other"), state("recorded"));

    ASSERT_EQ(run("noinput", "--scene Wander --frames 300 --seed 7").exitCode, 0);
    EXPECT_NE(state("noinput"), state("recorded"));
}

TEST_F(Replay, BadScriptsAndRecordingsAreRefusedWithExitCode2) {
    writeFile(path("bad input"), "0 down E\n3 jump\n");
    writeFile(path("foreign"), "{\"scenes\": []}\n");
    writeFile(path("cut"),
              "session 1\nseed 7\nscene \"Wander\"\nframes 300\nframetime 0.02\n"
              "screen 1920 1080\n0 down E\n");
    std::filesystem::create_directory(path("folder"));
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    std::ofstream(path("huge")).put('0');
    std::filesystem::resize_file(path("huge"), 65u * 1024u * 1024u);  // all zero bytes
    const std::string quoted = "'" + folder.path().string() + "/";
    const struct {
        std::string arguments;
        std::string message;
        int exitCode;
    } cases[] = {
        {"--input " + quoted + "bad input'", "bad input:2: unknown event \"jump\"", 2},
        {"--replay " + quoted + "foreign'", "foreign: not a session recording", 2},
        {"--replay " + quoted + "cut'", "cut: damaged session recording: it stops before", 2},
        {"--replay " + quoted + "none'", "cannot read session recording", 2},
        {"--input " + quoted + "folder'", "folder: it is a folder, not a file", 2},
        {"--input " + quoted + "pipe'", "pipe: it is a named pipe, not a file", 2},
        {"--replay " + quoted + "pipe'", "pipe: it is a named pipe, not a file", 2},
        {"--input " + quoted + "huge'", "huge: it is 68157440 bytes; at most 67108864 are read", 2},
        {"--replay " + quoted + "cut' --seed 4", "option --seed cannot be given with --replay", 2},
        {"--scene Wander --frames 2 --record " + quoted + "no folder/session'", "session", 1},
    };
    for (const auto& c : cases) {
        const ProgramRun result =
            runProgram("--headless " + c.arguments + " --data-dir " + path("data").string());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_THAT(result.output, HasSubstr(c.message)) << c.arguments;
    }
}

}  // namespace
}  // namespace game_app
