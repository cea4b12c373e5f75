// Runs the built `game` program as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "app/game/tests/program_run.h"
#include "platform/files/tests/output_targets.h"
#include "platform/preferences/preference_store.h"
#include "platform/testing/temporary_directory.h"

namespace game_app {
namespace {

using testing::HasSubstr;

// Each test gets a new fixture and so an empty data folder; runs within one test share it, and
// what one run stores the next one finds.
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
    // At 60 frames a second the beats fall in frames 1, 31, 61, 91 and 121. That is five beats in
    // 122 frames, the last numbered 4; the next would need frame 151.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("heartbeat 5")));
    EXPECT_THAT(run.output, HasSubstr("headless run done: 122 frames, scene \"Sample\""));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "game.log"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "preferences.sqlite3"));

    // Build index 0 is the main menu.
    const ProgramRun byIndex =
        runProgram("--headless --scene 0 --frames 2 --seed 7 " + dataOption());
    EXPECT_EQ(byIndex.exitCode, 0) << byIndex.output;
    EXPECT_THAT(byIndex.output, HasSubstr("headless run done: 2 frames, scene \"MainMenu\""));
}

TEST_F(GameProgram, RefusesWhatItCannotRunWithExitCode2) {
    engine::TemporaryDirectory assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    {
        // The list itself is valid and only the scene it names is faulty, so the failure comes
        // from loading the scene. Both files are closed before the program starts, or it could
        // read them half written.
        std::FILE* list = std::fopen((assets.path() / "scenes/scene_list.json").c_str(), "w");
        std::fputs(R"({"scenes": [{"name": "Bad", "file": "scenes/bad.json"}]})", list);
        std::fclose(list);
        std::FILE* bad = std::fopen((assets.path() / "scenes/bad.json").c_str(), "w");
        std::fputs(R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})", bad);
        std::fclose(bad);
    }
    const std::string assetsOption = "--assets " + assets.path().string() + " " + dataOption();
    // Only the first case uses the made-up assets folder. The next two look for scenes that the
    // game's own list lacks, by name and by index, and the last two fail on the options
    // themselves.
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

TEST_F(GameProgram, ACounterReadFromTheStoreAtItsLargestStaysThere) {
    {
        // The inner scope ends the store's life before the program opens the same file.
        engine::PreferenceStore store =
            engine::PreferenceStore::open(data.path() / engine::kPreferencesFileName).store;
        store.setInt("WanderStrides", std::numeric_limits<std::int32_t>::max());
    }
    // The count must also survive a whole run: the second run starts from whatever this one leaves
    // in the shared data folder.
    ASSERT_EQ(runProgram("--headless --scene Wander --frames 2 --seed 1 " + dataOption()).exitCode,
              0);
    const ProgramRun run =
        runProgram("--headless --scene Wander --frames 30 --seed 1 " + dataOption());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("wanderer stride 2147483647 from"));
    // A count that wrapped would print as negative, since one step past 2147483647 is -2147483648
    // in 32 bits.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("stride -")));
}

TEST_F(GameProgram, RecordAndDumpStateFollowLinksAndWritePipesAndDevicesInPlace) {
    engine::TemporaryDirectory folder;
    engine::testing::OutputTargets targets(folder.path());
    const struct {
        std::string option;
        std::string start;
    } outputs[] = {{"--record", "# session recording"}, {"--dump-state", ""}};
    for (const auto& output : outputs) {
        for (const auto& target : targets.kinds()) {
            // This has to come before the run and the check after it: a writer that opens a named
            // pipe waits until something opens it for reading.
            targets.expectWrite(target);
            // The quotes around the path keep the shell from splitting it.
            const ProgramRun run =
                runProgram("--headless --scene Sample --frames 2 --seed 1 " + dataOption() + " " +
                           output.option + " '" + target.path.string() + "'");
            EXPECT_EQ(run.exitCode, 0) << output.option << " to " << target.kind << run.output;
            targets.check(target, output.start);
        }
    }
}

TEST_F(GameProgram, ChecksEverySceneAndNamesEachFaultWithItsFileAndPlace) {
    engine::TemporaryDirectory assets;
    std::filesystem::create_directories(assets.path() / "scenes");
    // Paths are relative to the temporary assets folder, and each file is closed at once so that
    // the program finds it complete.
    const auto write = [&](const char* file, const char* text) {
        std::FILE* out = std::fopen((assets.path() / file).c_str(), "w");
        std::fputs(text, out);
        std::fclose(out);
    };
    // Good loads. Ghost has a component type that nobody registered, and Lost has a button whose
    // click refers to an object its scene lacks. The extra file, which is not in the list, gives a
    // position of two numbers instead of three.
    write("scenes/scene_list.json", R"({"scenes": [{"name": "Good", "file": "scenes/good.json"},
        {"name": "Ghost", "file": "scenes/ghost.json"},
        {"name": "Lost", "file": "scenes/lost.json"}]})");
    write("scenes/good.json", R"({"objects": [{"name": "A"}]})");
    write("scenes/ghost.json", R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})");
    write("scenes/lost.json", R"({"objects": [{"name": "A", "components": [
        {"type": "UiButton", "fields": {"onClick": [{"object": "Nowhere", "component": "UiButton",
                                                      "operation": "click"}]}}]}]})");
    write("scenes/extra.json", R"({"objects": [{"name": "B", "position": [0, 0]}]})");

    // One extra file is given by its full path and the other from the assets folder. Both are
    // reported relative to the assets folder, which is why the checks below expect
    // "scenes/extra.json".
    const ProgramRun run = runProgram("--check-scenes " + (assets.path() / "scenes/extra.json").string() +
                                      " scenes/good.json --assets " + assets.path().string());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("ok     0 \"Good\" (scenes/good.json)"));
    // The file appears twice: first in the label that the check prints, then at the start of the
    // loader's own error.
    EXPECT_THAT(run.output, HasSubstr("FAULT  1 \"Ghost\" (scenes/ghost.json): scenes/ghost.json: "
                                      "/objects/0/components/0/type: unknown component type"));
    EXPECT_THAT(run.output, HasSubstr("FAULT  2 \"Lost\" (scenes/lost.json): scenes/lost.json: "
                                      "/objects/0/components/0/fields/onClick/0"));
    EXPECT_THAT(run.output, HasSubstr("FAULT  scenes/extra.json: scenes/extra.json: /objects/0/position"));
    EXPECT_THAT(run.output, HasSubstr("ok     scenes/good.json"));
    EXPECT_THAT(run.output, HasSubstr("FAULT  templates/pause_panel.json: missing asset"))
        << "the shell's templates are checked too";
    // Three scenes from the list, two shell templates and two extra files make seven. Only
    // scenes/good.json loads, once from the list and once as an extra file; the temporary folder
    // holds no templates, so both of those are faults.
    EXPECT_THAT(run.output, HasSubstr("2 of 7 files load"));
}

}  // namespace
}  // namespace game_app
