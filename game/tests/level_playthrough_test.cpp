// The levels played through their committed input scripts (assets/tests/levels/), as the
// headless runner plays them: each level's route reaches its way out, and one session goes
// from New game through all nine levels, with a visit to the shop and a death on the way.
#include <gtest/gtest.h>

#include <string>

#include "game/tests/flow_fixture.h"
#include "platform/input/input_timeline.h"

namespace game::testing {
namespace {

constexpr float kRunnerFrameTime = 1.0f / 60.0f;  // the headless runner's

class LevelPlaythrough : public FlowWorld {
  protected:
    LevelPlaythrough() { useGameSceneList(); }

    std::string scene() { return test->activeScene().name(); }

    /// Plays the script of `stem` from the frame now, until its end line.
    void play(const std::string& stem) {
        const auto file = test.assetsDirectory() / "tests" / "levels" / (stem + ".txt");
        auto timeline = engine::readInputTimeline(file);
        ASSERT_TRUE(timeline) << timeline.error();
        const std::uint64_t now = test->time().frameIndex();
        engine::InputTimeline shifted;
        for (const engine::TimedInputEvent& timed : timeline.value().events())
            shifted.add(now + timed.frame, timed.event);
        ASSERT_TRUE(timeline.value().endFrame()) << stem << " has no end line";
        shifted.setEndFrame(now + *timeline.value().endFrame());
        auto& input = test->service<engine::InputService>();
        input.playScript(std::move(shifted));
        for (int frame = 0; frame < 20000 && !input.scriptFinished(); ++frame)
            test.runFrames(1, kRunnerFrameTime);
        test.runFrames(2, kRunnerFrameTime);
    }
    void click(const char* object) {
        ASSERT_TRUE(test->service<engine::UiService>().clickObject(object)) << object;
        test.runFrames(2, kRunnerFrameTime);
    }
    void waitForScene(const std::string& name) {
        for (int frame = 0; frame < 30 && scene() != name; ++frame)
            test.runFrames(1, kRunnerFrameTime);
        ASSERT_EQ(scene(), name);
    }
};

TEST_F(LevelPlaythrough, EachLevelsScriptReachesItsWayOut) {
    for (int number = 1; number <= 9; ++number) {
        const std::string name = "Level" + std::to_string(number);
        SCOPED_TRACE(name);
        ASSERT_TRUE(test->scenes().loadNow(name));
        play("level_" + std::to_string(number));
        // The exit's money controller leads on to level selection, with the next level open.
        EXPECT_EQ(scene(), "LevelSelect");
        EXPECT_EQ(stored("levelAt"), number < 9 ? number + 2 : -999);
        store().deleteAll();
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(LevelPlaythrough, FromNewGameThroughEveryLevelWithAShopVisitAndADeath) {
    ASSERT_TRUE(test->scenes().loadNow("MainMenu"));
    test.runFrames(1, kRunnerFrameTime);
    click("NewGame");
    ASSERT_EQ(scene(), "NewGame");
    play("new_game");
    waitForScene("Level1");
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        if (number == 4) {
            // Struck down at the level's start: the death screen, then continue from the menu.
            click("Menu");
            click("Continue");
            waitForScene("Level4");
            test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
            waitForScene("Death");
            click("Continue");
            waitForScene("Level4");
        }
        play("level_" + std::to_string(number));
        waitForScene("LevelSelect");
        if (number == 1) {
            // Eight coins of the first level buy the radar.
            click("Shop");
            ASSERT_EQ(scene(), "Shop Scene");
            click("BuyRadar");
            EXPECT_EQ(stored("IsRadarSold"), 1);
            click("Exit");
            ASSERT_EQ(scene(), "LevelSelect");
        }
        if (number < 9) {
            click(("Level" + std::to_string(number + 1)).c_str());
            waitForScene("Level" + std::to_string(number + 1));
        }
    }
    EXPECT_NE(test.logText().find("You Completed ALL Levels"), std::string::npos);
    EXPECT_EQ(stored("levelAt"), 10);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game::testing
