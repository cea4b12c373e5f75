// A scripted session through the game's own scenes, as a player would play it: a new game,
// the coins of the first level, its exit, the shop, the second level, the menu and continue,
// death and continue again, with the store checked after each step.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "game/preference_keys.h"
#include "game/tests/flow_fixture.h"
#include "platform/ui/ui_image.h"

namespace game::testing {
namespace {

class GameSession : public FlowWorld {
  protected:
    GameSession() { useGameSceneList(); }

    /// The store as "key=value" pairs, in key order.
    std::map<std::string, std::string> storeNow() {
        std::map<std::string, std::string> now;
        for (const engine::PreferenceEntry& entry : store().entries()) {
            now[entry.key] = std::holds_alternative<std::int32_t>(entry.value)
                                 ? std::to_string(std::get<std::int32_t>(entry.value))
                                 : "float";
        }
        return now;
    }
    /// Clicks the middle of the object named `object`, as a player would.
    void click(const char* object) {
        ASSERT_TRUE(test->service<engine::UiService>().clickObject(object)) << object;
        steps(2);
    }
    /// Puts the player where `object` is and lets physics report what it entered.
    void walkTo(const char* object) {
        at("Player")->setPosition(at(object)->position());
        steps(2);
    }
    std::string scene() { return test->activeScene().name(); }
    std::string moneyShown() { return find<engine::UiLabel>("HUD/Money").text; }
    void waitForScene(const char* name) {
        for (int frame = 0; frame < 10 && scene() != name; ++frame)
            steps(1);
        ASSERT_EQ(scene(), name);
        steps(1);
    }
};

TEST_F(GameSession, EveryOneOfTheGamesOwnScenesLoadsAtItsIndexAndRunsWithoutAFault) {
    const char* const names[] = {"MainMenu", "LevelSelect", "Level1", "Level2",         "Level3",
                                 "Level4",   "Level5",      "Level6", "Level7",         "Level8",
                                 "Level9",   "Shop Scene",  "Death",  "PlayerTraining", "NewGame"};
    for (int index = 0; index <= 14; ++index) {
        SCOPED_TRACE(names[index]);
        const auto loaded = test->scenes().loadNow(names[index]);
        ASSERT_TRUE(loaded) << loaded.error();
        steps(3);
        EXPECT_EQ(test->scenes().activeBuildIndex(), index);
    }
    ASSERT_TRUE(test->scenes().loadNow("Smithy"));
    steps(3);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(GameSession, NewGameCoinsExitShopMenuContinueDeathRetry) {
    using Store = std::map<std::string, std::string>;
    store().setInt(keys::kMoneyAmount, 40);
    store().setInt(keys::kIsRifleSold, 1);
    store().setInt(keys::kLevelAt, 7);
    store().setInt(keys::kSavedScene, 5);
    ASSERT_TRUE(test->scenes().loadNow("MainMenu"));
    steps(1);
    EXPECT_TRUE(find<engine::UiButton>("Menu/Main/Continue").interactable);

    // A new game: its opening scene, and nothing left of the old one.
    click("NewGame");
    EXPECT_EQ(scene(), "NewGame");
    EXPECT_EQ(storeNow(), Store{});
    walkTo("Descent");
    waitForScene("Level1");
    EXPECT_EQ(moneyShown(), "Money: 0$");

    // Eight coins; the money is the level's until it is left.
    for (int coin = 1; coin <= 8; ++coin)
        walkTo(("Coin" + std::to_string(coin)).c_str());
    steps(1);
    EXPECT_EQ(moneyShown(), "Money: 8$");
    EXPECT_EQ(storeNow(), Store{});

    // The exit: the money is stored, the next level opens, and level selection shows it.
    walkTo("Exit");
    waitForScene("LevelSelect");
    EXPECT_EQ(storeNow(), (Store{{"MoneyAmount", "8"}, {"levelAt", "3"}}));
    EXPECT_TRUE(find<engine::UiButton>("Select/Levels/Level2").interactable);
    EXPECT_FALSE(find<engine::UiButton>("Select/Levels/Level3").interactable);
    // A locked level's picture is dimmed, an open one's drawn as it is.
    EXPECT_EQ(find<engine::UiImage>("Select/Levels/Level2/Picture").color.r, 1.0f);
    EXPECT_LT(find<engine::UiImage>("Select/Levels/Level3/Picture").color.r, 0.5f);

    // The shop: the radar is all 8 buys; the flag is stored at once, the money on leaving.
    click("Shop");
    EXPECT_EQ(scene(), "Shop Scene");
    EXPECT_FALSE(find<engine::UiButton>("BuyMachete").interactable);
    click("BuyRadar");
    EXPECT_EQ(storeNow(), (Store{{"IsRadarSold", "1"}, {"MoneyAmount", "8"}, {"levelAt", "3"}}));
    click("Exit");
    EXPECT_EQ(scene(), "LevelSelect");
    EXPECT_EQ(storeNow(), (Store{{"IsRadarSold", "1"}, {"MoneyAmount", "1"}, {"levelAt", "3"}}));

    // The second level, behind the loading screen, shows the radar.
    click("Level2");
    EXPECT_TRUE(active("LoadingScreen"));
    waitForScene("Level2");
    EXPECT_TRUE(active("HUD/Items/Radar"));
    EXPECT_EQ(moneyShown(), "Money: 1$");

    // To the menu and back: the scene is remembered, the money collected meanwhile is not.
    walkTo("Coin1");
    click("Menu");
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(
        storeNow(),
        (Store{{"IsRadarSold", "1"}, {"MoneyAmount", "1"}, {"SavedScene", "3"}, {"levelAt", "3"}}));
    click("Continue");
    waitForScene("Level2");
    EXPECT_EQ(moneyShown(), "Money: 1$");

    // Death takes the purchases, not the money or the progress; trying again goes back.
    test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
    steps(2);
    EXPECT_EQ(scene(), "Death");
    EXPECT_EQ(storeNow(), (Store{{"MoneyAmount", "1"}, {"SavedScene", "3"}, {"levelAt", "3"}}));
    click("Retry");
    waitForScene("Level2");
    EXPECT_FALSE(active("HUD/Items/Radar"));
    EXPECT_EQ(storeNow(), (Store{{"MoneyAmount", "1"}, {"SavedScene", "3"}, {"levelAt", "3"}}));
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(GameSession, ADeathInALevelChosenOnLevelSelectionIsTriedAgainThere) {
    // Nothing was left for the menu: "SavedScene" stays missing, and retrying still knows
    // the level.
    store().setInt(keys::kLevelAt, 5);
    ASSERT_TRUE(test->scenes().loadNow("Death"));
    steps(1);
    EXPECT_FALSE(find<engine::UiButton>("Death/Retry").interactable) << "no level played yet";
    ASSERT_TRUE(test->scenes().loadNow("LevelSelect"));
    steps(1);
    click("Level4");
    waitForScene("Level4");
    test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
    steps(2);
    ASSERT_EQ(scene(), "Death");
    EXPECT_TRUE(find<engine::UiButton>("Death/Retry").interactable);
    click("Retry");
    waitForScene("Level4");
    EXPECT_EQ(store().getInt(keys::kSavedScene), 0);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game::testing
