// The levels played through their committed input scripts (assets/tests/levels/), as the
// headless runner plays them: each level's route reaches its way out, and one session goes
// from New game through all nine levels, with a visit to the shop and a death on the way.
#include <gtest/gtest.h>

#include <string>

#include "game/tests/level_player.h"

namespace game::testing {
namespace {

class LevelPlaythrough : public LevelPlayer, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPlaythrough, ItsScriptReachesTheWayOut) {
    const int number = GetParam();
    enter("Level" + std::to_string(number));
    play("level_" + std::to_string(number));
    // The exit's money controller leads on to level selection, with the next level open; the
    // last level's exit only says so in the log.
    EXPECT_EQ(scene(), "LevelSelect");
    if (number < 9)
        EXPECT_EQ(stored("levelAt"), number + 2);
    else
        EXPECT_NE(test.logText().find("You Completed ALL Levels"), std::string::npos);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlaythrough, ::testing::Range(1, 10));

class GameFromNewGameToTheEnd : public LevelPlayer {
  protected:
    void clickInto(const char* button, const std::string& level) {
        test->random().reseed(levelSeed(level));
        click(button);
        waitForScene(level);
    }
};

TEST_F(GameFromNewGameToTheEnd, EveryLevelWithAShopVisitAndADeath) {
    ASSERT_TRUE(test->scenes().loadNow("MainMenu"));
    test.runFrames(1, kFrameTime);
    click("NewGame");
    ASSERT_EQ(scene(), "NewGame");
    test->random().reseed(levelSeed("Level1"));
    play("new_game");
    waitForScene("Level1");
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE(number);
        const std::string name = "Level" + std::to_string(number);
        if (number == 4) {
            // To the menu and back, then struck down: the death screen continues there too.
            click("Menu");
            clickInto("Continue", name);
            test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
            waitForScene("Death");
            clickInto("Continue", name);
        }
        play("level_" + std::to_string(number));
        waitForScene("LevelSelect");
        if (number == 1) {
            // The first level's eight coins buy the radar.
            click("Shop");
            ASSERT_EQ(scene(), "Shop Scene");
            click("BuyRadar");
            EXPECT_EQ(stored("IsRadarSold"), 1);
            click("Exit");
            ASSERT_EQ(scene(), "LevelSelect");
        }
        if (number < 9)
            clickInto(("Level" + std::to_string(number + 1)).c_str(), "Level" + std::to_string(number + 1));
    }
    EXPECT_NE(test.logText().find("You Completed ALL Levels"), std::string::npos);
    EXPECT_EQ(stored("levelAt"), 10);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game::testing
