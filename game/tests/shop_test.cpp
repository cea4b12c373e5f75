// The shop screens and the level controllers on the game's own scenes: which buttons are
// offered, what a purchase changes at once and what only leaving the shop stores, reset,
// the purchase flags in levels and after the player's death, the level exit, buying spots.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/buy.h"
#include "game/game_control.h"
#include "game/level_control.h"
#include "game/preference_keys.h"
#include "game/shop.h"
#include "game/shop_control.h"
#include "game/tests/flow_fixture.h"

namespace game::testing {
namespace {

// Each test here prepares the preference store, loads a real scene and then reads the widgets by
// object name, so the expectations rest on the shipped scene data as well as on the code.
class ShopScreens : public FlowWorld {
  protected:
    ShopScreens() { useGameSceneList(); }

    // The money goes into the store before the load because the scene takes its amount from there.
    // A failed ASSERT leaves only this helper, not the calling test.
    void open(const char* scene, std::int32_t money) {
        store().setInt(keys::kMoneyAmount, money);
        const auto loaded = test->scenes().loadNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(2);
    }
    // The frame after the click lets its effects, a scene change included, take place before the
    // caller checks them.
    void click(const char* object) {
        ASSERT_TRUE(test->service<engine::UiService>().clickObject(object));
        test.runFrames(1);
    }
    std::string text(const char* object) { return find<engine::UiLabel>(object).text; }
    // Interactable is not the same as active: an item too dear keeps a visible but disabled
    // button, while a purchase makes the button's object inactive.
    bool offered(const char* button) { return find<engine::UiButton>(button).interactable; }
};

TEST_F(ShopScreens, ABuyButtonIsOfferedFromItsPriceUpUntilTheItemIsBought) {
    // The amounts sit on both sides of a price: 15 and 14 for the shop's machete, 7 and 6 for its
    // radar, 5 and 4 for the smithy's machete.
    const struct {
        const char* scene;
        std::int32_t money;
        std::map<std::string, bool> offered;
    } cases[] = {
        {"Shop Scene", 15, {{"BuyMachete", true}, {"BuyProjectile", true}, {"BuyRadar", true}}},
        {"Shop Scene", 14, {{"BuyMachete", false}, {"BuyProjectile", true}, {"BuyRadar", true}}},
        {"Shop Scene", 7, {{"BuyMachete", false}, {"BuyProjectile", false}, {"BuyRadar", true}}},
        {"Shop Scene", 6, {{"BuyMachete", false}, {"BuyProjectile", false}, {"BuyRadar", false}}},
        {"Smithy", 10, {{"BuyMachete", true}, {"BuyProjectile", true}}},
        {"Smithy", 5, {{"BuyMachete", true}, {"BuyProjectile", false}}},
        {"Smithy", 4, {{"BuyMachete", false}, {"BuyProjectile", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with " + std::to_string(c.money));
        open(c.scene, c.money);
        EXPECT_EQ(text("Money"), "Money: " + std::to_string(c.money) + "$");
        for (const auto& [button, expected] : c.offered)
            EXPECT_EQ(offered(button.c_str()), expected) << button;
    }
    // Bought, whatever the money.
    store().setInt(keys::kIsProjectileSold, 1);
    // 100 covers every price, so only the sold flag can disable the projectile button; the machete
    // button shows that the rest stay on offer.
    open("Shop Scene", 100);
    EXPECT_FALSE(offered("BuyProjectile"));
    EXPECT_TRUE(offered("BuyMachete"));
}

// The machete costs 15, so 20 leaves 5, which is below the 10 and 7 of the other items and
// disables their buttons at once.
TEST_F(ShopScreens, APurchaseStoresTheFlagAtOnceAndTheMoneyOnlyWhenTheShopIsLeft) {
    open("Shop Scene", 20);
    click("BuyMachete");
    EXPECT_EQ(text("Money"), "Money: 5$");
    EXPECT_EQ(text("Shop/Machete/Price"), "Machete Sold!");
    EXPECT_FALSE(active("BuyMachete")) << "the button disappears";
    EXPECT_FALSE(offered("BuyProjectile"));
    EXPECT_FALSE(offered("BuyRadar"));
    // The machete button sets the flag named kIsRifleSold; the level's machete icon depends on the
    // same key.
    EXPECT_EQ(stored(keys::kIsRifleSold), 1);
    EXPECT_EQ(stored(keys::kMoneyAmount), 20) << "not yet";

    // Leaving writes the amount the shop has kept in memory, so the stored 20 becomes 5 only now.
    click("Exit");
    EXPECT_EQ(stored(keys::kMoneyAmount), 5);
    EXPECT_EQ(test->activeScene().name(), "LevelSelect");
}

TEST_F(ShopScreens, EachPurchaseChangesItsOwnLabelOnly) {
    open("Shop Scene", 20);
    click("BuyRadar");
    EXPECT_EQ(text("Shop/Radar/Price"), "Radar Sold!");
    EXPECT_EQ(text("Shop/Projectile/Price"), "Price: 10$");
    EXPECT_EQ(text("Money"), "Money: 13$");
    EXPECT_EQ(stored(keys::kIsRadarSold), 1);
    // No purchase has written this key, so stored() gives -999 here, which differs from a stored
    // 0.
    EXPECT_EQ(stored(keys::kIsProjectileSold), -999);

    // Opening the smithy sets the money back to 20, so its sum starts afresh: 20 - 10 = 10. Its
    // machete costs 5, not the shop's 15.
    open("Smithy", 20);
    click("BuyProjectile");
    EXPECT_EQ(text("Shop/Projectile/Price"), "Projectile Sold!");
    EXPECT_EQ(text("Shop/Machete/Price"), "Price: 5$");
    EXPECT_EQ(text("Money"), "Money: 10$");
}

TEST_F(ShopScreens, ResetStartsOverAndClearsEveryKey) {
    const struct {
        const char* scene;
        std::map<std::string, std::string> labels;
    } cases[] = {
        {"Shop Scene",
         {{"Shop/Machete/Price", "Price: 15$"},
          {"Shop/Projectile/Price", "Price: 10$"},
          {"Shop/Radar/Price", "Price: 7$"}}},
        {"Smithy", {{"Shop/Machete/Price", "Price: 5$"}, {"Shop/Projectile/Price", "Price: 10$"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // These three keys have nothing to do with buying; they are filled so that the empty store
        // below proves that reset clears more than the shop's own flags.
        store().setInt(keys::kLevelAt, 6);
        store().setInt(keys::kSavedScene, 4);
        store().setFloat(keys::kPlayerX, 1.5f);
        // 30 pays for both items in either scene: 30 - 15 - 10 = 5 in the shop and 30 - 5 - 10 =
        // 15 in the smithy, so the 0 shown later can come only from the reset.
        open(c.scene, 30);
        click("BuyMachete");
        click("BuyProjectile");
        click("Reset");
        EXPECT_EQ(text("Money"), "Money: 0$");
        for (const auto& [label, expected] : c.labels)
            EXPECT_EQ(text(label.c_str()), expected);
        EXPECT_TRUE(active("BuyMachete"));
        EXPECT_TRUE(active("BuyProjectile"));
        EXPECT_TRUE(store().entries().empty());

        // Exit stores the amount again, so the money key that reset removed comes back as 0, not
        // as a missing key.
        click("Exit");
        EXPECT_EQ(stored(keys::kMoneyAmount), 0);
        // One more frame gives the level selection time to set its buttons from the cleared
        // progress; the 6 stored above must no longer open any level.
        test.runFrames(1);
        EXPECT_TRUE(offered("Level1")) << "only the first level is open again";
        EXPECT_FALSE(offered("Level2"));
    }
}

// ---- In a level ------------------------------------------------------------------------------

class LevelMoney : public ShopScreens {
  protected:
    // Unlike open(), this leaves the store alone, so the level sees exactly what the test or an
    // earlier scene left there.
    void enterLevel() {
        const auto loaded = test->scenes().loadNow("Level1");
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(2);
    }
    /// A small moving body (kinematic) on `layer` at `at`, to walk into triggers.
    engine::ObjectRef visitor(const char* name, engine::Vec3 at, int layer) {
        engine::ObjectRef made = test.createObject(name, at);
        made->setLayer(layer);
        made->addComponent<engine::PhysicsBody>()->setKinematic(true);
        made->addComponent<engine::SphereVolume>()->radius = 0.3f;
        return made;
    }
    // The real exit reacts to the player's layer and ignores the enemy's, so the layer given to a
    // visitor decides whether it can leave.
    static constexpr int kPlayerLayer = 1;
    static constexpr int kEnemyLayer = 3;
};

TEST_F(LevelMoney, ALevelShowsAnItemOnlyForAFlagOfExactlyOneAndDeathTakesItAway) {
    store().setInt(keys::kIsRifleSold, 1);
    store().setInt(keys::kIsProjectileSold, 2);
    store().setInt(keys::kMoneyAmount, 12);
    enterLevel();
    EXPECT_TRUE(active("HUD/Items/Machete"));
    EXPECT_FALSE(active("HUD/Items/Projectile")) << "2 is not 1";
    EXPECT_FALSE(active("HUD/Items/Radar"));
    EXPECT_EQ(text("HUD/Money"), "Money: 12$");

    // 1000 damage is enough to kill the player in one message, and a single frame then brings the
    // death scene.
    test->findObject("Player")->deliverMessage("TakeDamage", 1000.0f);
    test.runFrames(1);
    EXPECT_EQ(test->activeScene().name(), "Death");
    EXPECT_EQ(stored(keys::kIsRifleSold), -999);
    EXPECT_EQ(stored(keys::kMoneyAmount), 12) << "the money stays";
    // The second visit reads the store as death left it: the flag is gone, so the machete icon
    // stays hidden.
    enterLevel();
    EXPECT_FALSE(active("HUD/Items/Machete"));
}

TEST_F(LevelMoney, TheExitStoresTheMoneyAndLeavesButOnlyForThePlayer) {
    store().setInt(keys::kMoneyAmount, 3);
    enterLevel();
    // The amount in play belongs to the engine and is apart from the stored one: 9 here against 3
    // in the store until the exit is used.
    GameControl::moneyAmount(test.engine()) = 9;  // coins picked up
    const engine::Vec3 exit = test->findObject("Exit")->position();

    visitor("Zombie", exit, kEnemyLayer);
    steps(3);
    EXPECT_EQ(test->activeScene().name(), "Level1") << "the exit's mask meets only the player";
    EXPECT_EQ(stored(keys::kMoneyAmount), 3);

    // The real player is moved into the same spot where the zombie had no effect, so only who
    // enters differs.
    test->findObject("Player")->setPosition(exit);
    steps(2);
    EXPECT_EQ(test->activeScene().name(), "LevelSelect");
    EXPECT_EQ(stored(keys::kMoneyAmount), 9);
    EXPECT_EQ(stored(keys::kLevelAt), 3) << "the next level is open";
}

TEST_F(LevelMoney, WhateverEntersAControllersTriggerLeavesTheLevel) {
    load(R"({"name": "Exit", "components": [
                {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}},
                {"type": "LevelControl", "fields": {"moneyText": "Money"}}]},
            {"name": "Money", "components": [{"type": "UiLabel"}]})");
    test.runFrames(1);
    // Set after the first frame, so that nothing the controller does at its start can replace the
    // 4.
    LevelControl::moneyAmount(test.engine()) = 4;
    // Layer 0 is neither the player's nor the enemy's: this controller's volume names no mask, and
    // the controller does not ask who entered.
    visitor("Crate", {0, 0, 0}, 0);
    steps(2);
    EXPECT_EQ(test->activeScene().name(), "LevelSelect");
    EXPECT_EQ(stored(keys::kMoneyAmount), 4);
}

TEST_F(LevelMoney, GoingToTheShopFromTheLevelStoresTheMoney) {
    enterLevel();
    // 17 reaches the shop only through the store, and being at least 15 it also puts the machete
    // on offer there.
    GameControl::moneyAmount(test.engine()) = 17;
    test->findObject("Exit")->findComponent<GameControl>()->gotoShop();
    test.runFrames(2);
    EXPECT_EQ(stored(keys::kMoneyAmount), 17);
    EXPECT_EQ(text("Money"), "Money: 17$");
    EXPECT_TRUE(offered("BuyMachete"));
}

TEST_F(LevelMoney, ABuyingSpotActsOnceWithEHeldAndBuysFromTheScenesShop) {
    for (const bool withShop : {false, true}) {
        SCOPED_TRACE(withShop ? "with a shop" : "without a shop");
        // The error count at the end of a round must cover that round alone.
        test.clearLog();
        load(R"({"name": "Spot", "components": [
                    {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}},
                    {"type": "Buy"}]})");
        if (withShop) {
            // This shop is built by hand, with only the labels and buttons this purchase needs and
            // no scene around it.
            auto control = test.createObject("Counter")->addComponent<ShopControl>();
            const auto label = [&](const char* name) {
                return test.createObject(name)->addComponent<engine::UiLabel>();
            };
            const auto button = [&](const char* name) {
                return test.createObject(name)->addComponent<engine::UiButton>();
            };
            control->moneyAmountText = label("Money");
            control->riflePrice = label("Price");
            control->buyButton = button("Button");
            control->ProjectileBuyButton = button("ProjectileButton");
            control->RadarBuyButton = button("RadarButton");
        }
        // Starting from 0 makes the effect plain: one use gives -1, and a use on each of the five
        // steps below would give -5.
        GameControl::moneyAmount(test.engine()) = 0;
        // The visitor is already inside when E goes down, so the spot has to act on staying in the
        // volume, not just on entering it.
        visitor("Player", {0, 0, 0}, kPlayerLayer);
        steps(3);
        EXPECT_EQ(GameControl::moneyAmount(test.engine()), 0) << "E is not held";

        holdKey(engine::Key::E, true);
        steps(5);
        EXPECT_EQ(GameControl::moneyAmount(test.engine()), -1) << "once, and below 0";
        EXPECT_FALSE(active("Spot"));
        // The spot takes the money either way, but the sold flag is written only if the scene has
        // a shop.
        EXPECT_EQ(stored(keys::kIsRifleSold), withShop ? 1 : -999);
        if (withShop) {
            EXPECT_EQ(text("Price"), "Machete Sold!");
        }
        EXPECT_EQ(test.errorCount(), 0u) << test.logText();
        // Both are undone for the next round: a key still held would break its check that nothing
        // happens without E, and a flag left over would hide a purchase that failed.
        holdKey(engine::Key::E, false);
        store().deleteAll();
    }
}

// Needs no scene or fixture: each call must leave one line in the log, and the empty store shows
// that nothing was bought.
TEST(ShopLog, TheTurretPurchasesOnlyWriteToTheLog) {
    engine::TestEngine test;
    auto shop = test.add<Shop>(test.createObject("Turrets"));
    shop->PurchaseStandardTurret();
    shop->PurchaseAnotherTurret();
    EXPECT_EQ(test.logCount("standardPurchased"), 1u);
    EXPECT_EQ(test.logCount("another Purchased"), 1u);
    EXPECT_TRUE(test->preferences().entries().empty());
}

}  // namespace
}  // namespace game::testing
