// The levels played through their committed input scripts (assets/tests/levels/), as the
// headless runner plays them: each level's route reaches its way out, and one session goes
// from New game through all nine levels, with a visit to the shop and a death on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/tests/level_player.h"

namespace game::testing {
namespace {

/// What a level's route has to have done on its way out, as seen on the level's last frame.
struct RouteMechanic {
    int level;
    const char* what;
    std::function<bool(engine::TestEngine&)> done;
};

bool gone(engine::TestEngine& test, const char* name) {
    const engine::ObjectRef found = test->findObject(name);
    return !found.alive() || !found->activeInHierarchy();
}

float playerHeight(engine::TestEngine& test) {
    return test->findObject("Player")->position().y;
}

const std::vector<RouteMechanic>& routeMechanics() {
    static const std::vector<RouteMechanic> mechanics = {
        {4, "up the ladder and the back ledge, 4.9 high",
         [](engine::TestEngine& test) { return playerHeight(test) > 4.9f; }},
        {5, "onto the landing, 4.5 high, on the hook",
         [](engine::TestEngine& test) { return playerHeight(test) > 4.5f; }},
        {6, "both lamps of the watched corridor shot out",
         [](engine::TestEngine& test) {
             return gone(test, "WatchLamp1") && gone(test, "WatchLamp2");
         }},
        {7, "the key taken and the barricade lifted",
         [](engine::TestEngine& test) {
             return gone(test, "KeyPiece") && gone(test, "Barricade");
         }},
        {8, "the toll paid at the gate",
         [](engine::TestEngine& test) { return gone(test, "TollGate"); }},
    };
    return mechanics;
}

class LevelPlaythrough : public LevelPlayer, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPlaythrough, ItsScriptReachesTheWayOut) {
    const int number = GetParam();
    const std::string level = "Level" + std::to_string(number);
    enter(level);
    const auto mechanic = std::find_if(routeMechanics().begin(), routeMechanics().end(),
                                       [&](const RouteMechanic& m) { return m.level == number; });
    bool doneBeforeLeaving = false;
    if (mechanic != routeMechanics().end()) {
        ASSERT_FALSE(mechanic->done(test)) << "already at the start: " << mechanic->what;
    }
    play("level_" + std::to_string(number), [&] {
        if (mechanic != routeMechanics().end() && scene() == level)
            doneBeforeLeaving = mechanic->done(test);
    });
    // The exit's money controller leads on to level selection, with the next level open; the
    // last level's exit only says so in the log.
    EXPECT_EQ(scene(), "LevelSelect");
    if (number < 9) {
        EXPECT_EQ(stored("levelAt"), number + 2);
    } else {
        EXPECT_NE(test.logText().find("You Completed ALL Levels"), std::string::npos);
    }
    if (mechanic != routeMechanics().end()) {
        EXPECT_TRUE(doneBeforeLeaving) << mechanic->what;
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlaythrough, ::testing::Range(1, 10));

class GameFromNewGameToTheEnd : public LevelPlayer {
  protected:
    static constexpr int kSettleFrames = 30;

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
            // To the menu and back, then struck down: the death screen tries the level again.
            click("Menu");
            clickInto("Continue", name);
            test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
            waitForScene("Death");
            clickInto("Retry", name);
        }
        play("level_" + std::to_string(number));
        waitForScene("LevelSelect");
        // The keys let go of at a script's end ease off over a few frames; the next level's
        // script, written from a standing start, begins once they have.
        test.runFrames(kSettleFrames, kFrameTime);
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
            clickInto(("Level" + std::to_string(number + 1)).c_str(),
                      "Level" + std::to_string(number + 1));
    }
    EXPECT_NE(test.logText().find("You Completed ALL Levels"), std::string::npos);
    EXPECT_EQ(stored("levelAt"), 10);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game::testing
