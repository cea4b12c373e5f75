// Pausing a level through an input file: Escape stops the game clock, Escape again goes on,
// and the run ends in exactly the state of a run that never paused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game/tests/program_run.h"
#include "platform/testing/temporary_directory.h"

namespace game_app {
namespace {

struct PausedRun : testing::Test {
    engine::TemporaryDirectory folder;

    /// Runs the demo level (agents, physics, animation, sounds) for `frames` frames with the
    /// input `script`, and returns its final state.
    std::string stateAfter(const std::string& name, const std::string& script, int frames) {
        const std::filesystem::path input = folder.path() / (name + ".txt");
        const std::filesystem::path state = folder.path() / (name + ".state");
        std::ofstream(input) << script;
        const ProgramRun run =
            runProgram("--headless --scene Demo --seed 3 --frames " + std::to_string(frames) +
                       " --input " + input.string() + " --dump-state " + state.string() +
                       " --data-dir " + (folder.path() / name).string());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
        std::ifstream in(state);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PausedRun, GoesOnBitForBitAsIfThePauseHadNotBeen) {
    // The player walks ahead and turns while the enemies wander.
    const std::string straight = stateAfter("straight",
                                            "5 down W\n"
                                            "60 move 40 0\n"
                                            "90 up W\n",
                                            150);
    // The same, with Escape at frame 40 (paused from frame 41) and again at frame 100 (going
    // on from frame 101): 60 frames without game time, the later input 60 frames later.
    const std::string paused = stateAfter("paused",
                                          "5 down W\n"
                                          "40 down Escape\n"
                                          "41 up Escape\n"
                                          "100 down Escape\n"
                                          "101 up Escape\n"
                                          "120 move 40 0\n"
                                          "150 up W\n",
                                          210);
    ASSERT_FALSE(straight.empty());
    EXPECT_EQ(paused, straight);
    // Time does tell: ten frames less leave the level elsewhere.
    EXPECT_NE(stateAfter("shorter", "5 down W\n60 move 40 0\n90 up W\n", 140), straight);
}

}  // namespace
}  // namespace game_app
