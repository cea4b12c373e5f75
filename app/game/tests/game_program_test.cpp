// Runs the built `game` program as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/game/tests/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace game_app {
namespace {

using testing::HasSubstr;

struct GameProgram : testing::Test {
    engine::TemporaryDirectory data;
    std::string dataOption() const { return "--data-dir " + data.path().string(); }
};

TEST_F(GameProgram, RunsTheSampleSceneHeadlessAndPrintsTheLog) {
    const ProgramRun run =
        runProgram("--headless --scene Sample --frames 122 --seed 7 " + dataOption());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The beat starts in the first frame (at 1/60 s) and comes every half second after it.
    EXPECT_THAT(run.output, HasSubstr("[info] heartbeat 4\n"));
    EXPECT_THAT(run.output, testing::Not(HasSubstr("heartbeat 5")));
    EXPECT_THAT(run.output, HasSubstr("headless run done: 122 frames, scene \"Sample\""));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "game.log"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "preferences.sqlite3"));

    // Build index 0 is the main menu.
    const ProgramRun byIndex = runProgram("--headless --scene 0 --frames 2 --seed 7 " + dataOption());
    EXPECT_EQ(byIndex.exitCode, 0) << byIndex.output;
    EXPECT_THAT(byIndex.output, HasSubstr("headless run done: 2 frames, scene \"MainMenu\""));
}

TEST_F(GameProgram, RefusesWhatItCannotRunWithExitCode2) {
    engine::TemporaryDirectory assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    {
        std::FILE* list = std::fopen((assets.path() / "scenes/scene_list.json").c_str(), "w");
        std::fputs(R"({"scenes": [{"name": "Bad", "file": "scenes/bad.json"}]})", list);
        std::fclose(list);
        std::FILE* bad = std::fopen((assets.path() / "scenes/bad.json").c_str(), "w");
        std::fputs(R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})", bad);
        std::fclose(bad);
    }
    const std::string assetsOption = "--assets " + assets.path().string() + " " + dataOption();
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--headless --scene Bad " + assetsOption,
         "scenes/bad.json: /objects/0/components/0/type: unknown component type \"Ghost\""},
        {"--headless --scene Nowhere " + dataOption(),
         "no scene named \"Nowhere\" in the scene list"},
        {"--headless --scene 99 " + dataOption(), "no scene at build index 99"},
        {"--headless --frames many", "game: option --frames expects a whole number"},
        {"--headless --screenshot shot.png", "option --screenshot needs the window"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.message)) << c.arguments;
    }
}

}  // namespace
}  // namespace game_app
