// The player's hit points through the messages contact zones send: the bar and percentage,
// healing's cap, death and what it takes away, and the value shared across scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/testing/test_engine.h"
#include "player/health_bar.h"
#include "player/player_components.h"
#include "player/whole_number_text.h"

namespace player {
namespace {

using engine::Vec3;

/// A level whose player carries a HealthBar (with `fields`, JSON text) drawing on a HUD, and
/// a death screen; purchases and money in the store.
class HealthBarTest : public testing::Test {
  protected:
    engine::TestEngine test;

    // The component types are registered before any scene is loaded, and the scene list is read
    // only after its file and the scenes it names have been written.
    HealthBarTest() {
        registerPlayerComponents(test->components());
        test.writeAsset("scenes/death.json", R"({"objects": [{"name": "DeathScreen"}]})");
        test.writeAsset("scenes/level.json", R"({"objects": []})");  // written anew by startLevel
        test.writeAsset("scenes/scene_list.json",
                        R"({"scenes": [{"name": "Level", "file": "scenes/level.json"},
                                                               {"name": "Death", "file": "scenes/death.json"}]})");
        auto list = engine::SceneList::read(test->assets());
        EXPECT_TRUE(list) << list.error();
        test->scenes().setList(list.value());
        // Present from the start, so a missing key later shows that death removed it.
        for (const char* key : {"IsRifleSold", "IsProjectileSold", "IsRadarSold"})
            test->preferences().setInt(key, 1);
        test->preferences().setInt("MoneyAmount", 42);
    }

    // Rewrites the level's file and loads it by its listed name, so a later change to "Level"
    // builds the same scene again. The frame at the end lets HealthBar start and draw, which the
    // tests rely on when they read the label straight away.
    void startLevel(
        const std::string& fields = R"("CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio")") {
        test.writeAsset("scenes/level.json", R"({"objects": [
            {"name": "Player", "tag": "Player", "components": [{"type": "HealthBar", "fields": {)" +
                                                 fields + R"(}}]},
            {"name": "HUD", "children": [{"name": "Bar", "components": [{"type": "UiImage"}]},
                                         {"name": "Ratio", "components": [{"type": "UiLabel"}]}]}]})");
        const auto loaded = test->scenes().loadNow("Level");
        ASSERT_TRUE(loaded) << loaded.error();
        test.runFrames(1);
    }
    // The message is handled inside this call, so hit points, bar and label can be checked without
    // running a frame.
    void send(const char* message, float amount) {
        test->findObject("Player")->deliverMessage(message, amount);
    }
    std::string label() {
        return test->findObject("Ratio")->findComponent<engine::UiLabel>()->text;
    }
    float barWidth() { return test->findObject("Bar")->localScale().x; }
    bool purchasesKept() { return test->preferences().hasKey("IsRifleSold"); }
    // Returns a reference, so tests can also set the shared value, as an earlier level would have
    // left it.
    float& hitpoint() { return HealthBar::hitpoint(test.engine()); }
};

TEST_F(HealthBarTest, StartingShowsTheSharedHitpoints) {
    startLevel();
    EXPECT_EQ(label(), "100% HP");
    EXPECT_EQ(test->findObject("Bar")->localScale(), (Vec3{1, 1, 1}));

    hitpoint() = 75.0f;  // left so by the previous level
    test->scenes().change("Level");
    // The change happens at the end of the first frame; the second lets the new scene's HealthBar
    // start and draw 75 / 150 as 50%.
    test.runFrames(2);
    EXPECT_EQ(label(), "50% HP");
    EXPECT_EQ(test->findObject("Bar")->localScale(), (Vec3{0.5f, 1, 1}));
}

TEST_F(HealthBarTest, DamageAndHealingMoveTheHitpointsAndRedraw) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, float>> messages;
        float hitpoint;
        const char* label;
    } cases[] = {
        {"down to exactly 0 is alive", {{"TakeDamage", 150}}, 0, "0% HP"},
        {"a third left", {{"TakeDamage", 100}}, 50, "33% HP"},
        {"two thirds left", {{"TakeDamage", 50}}, 100, "67% HP"},
        {"healing stops at the maximum", {{"TakeDamage", 10}, {"HealDamage", 20}}, 150, "100% HP"},
        {"negative damage has no cap", {{"TakeDamage", -30}}, 180, "120% HP"},
        {"negative healing has no death check", {{"HealDamage", -200}}, -50, "-33% HP"},
        {"a third of a percent", {{"TakeDamage", 149.5f}}, 0.5f, "0% HP"},
    };
    for (const auto& c : cases) {
        // The shared value survives loading a scene, so without this reset each case would begin
        // with what the last one left.
        hitpoint() = HealthBar::kStartingHitpoint;
        startLevel();
        for (const auto& [message, amount] : c.messages)
            send(message, amount);
        EXPECT_FLOAT_EQ(hitpoint(), c.hitpoint) << c.what;
        EXPECT_EQ(label(), c.label) << c.what;
        // The bar takes the exact fraction while the label is rounded: 0.5 hit points give a width
        // of about 0.0033 but the text "0% HP".
        EXPECT_FLOAT_EQ(barWidth(), c.hitpoint / 150.0f) << c.what;
        // Death would change the scene only at the end of a frame, so one must run before staying
        // in "Level" proves that the player lived.
        test.runFrames(1);
        EXPECT_EQ(test->activeScene().name(), "Level") << c.what;
        EXPECT_TRUE(purchasesKept()) << c.what;
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(HealthBarTest, BelowZeroThePlayerDiesRefilledAndLosesThePurchasesButNotTheMoney) {
    startLevel(R"("CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio", "maxHitPoint": 120)");
    // Leaves -0.01, just below zero, and that is enough: only exactly 0 or more is alive. The
    // refill goes to 120 although the shared value began at 150.
    send("TakeDamage", 150.01f);
    EXPECT_EQ(hitpoint(), 120.0f) << "refilled to this component's maximum";
    EXPECT_EQ(label(), "100% HP");
    EXPECT_EQ(test->activeScene().name(), "Level") << "the scene changes at the end of the frame";
    for (const char* key : {"IsRifleSold", "IsProjectileSold", "IsRadarSold"}) {
        EXPECT_FALSE(test->preferences().hasKey(key)) << key;
    }
    EXPECT_EQ(test->preferences().getInt("MoneyAmount"), 42);
    test.runFrames(1);
    EXPECT_EQ(test->activeScene().name(), "Death");
}

TEST_F(HealthBarTest, HitpointsFoundBelowZeroKillAtTheNextDamageEvenOfZero) {
    startLevel();
    // 150 - 151 leaves -1, but healing does not check for death, so the purchases stay. The damage
    // of 0 that follows finds the value still below zero and kills.
    send("HealDamage", -151);
    EXPECT_TRUE(purchasesKept());
    send("TakeDamage", 0);
    EXPECT_EQ(hitpoint(), 150.0f);
    EXPECT_FALSE(purchasesKept());
}

TEST_F(HealthBarTest, ASmallerMaximumShowsTheSharedStartFirstThenHealingPullsItDown) {
    startLevel(R"("CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio", "maxHitPoint": 100)");
    EXPECT_EQ(label(), "150% HP");
    EXPECT_FLOAT_EQ(barWidth(), 1.5f);
    // 150 + 1 is over the maximum of 100 and is cut to it, so here healing lowers the hit points.
    send("HealDamage", 1);
    EXPECT_EQ(hitpoint(), 100.0f);
    EXPECT_EQ(label(), "100% HP");
}

TEST(HealthBarHitpoints, StartAt150WithEachEngineAndLastAsLongAsIt) {
    {
        engine::TestEngine run;
        EXPECT_EQ(HealthBar::hitpoint(run.engine()), 150.0f);
        HealthBar::hitpoint(run.engine()) = 20.0f;
        EXPECT_EQ(HealthBar::hitpoint(run.engine()), 20.0f) << "one value for the whole run";
        engine::TestEngine beside;
        EXPECT_EQ(HealthBar::hitpoint(beside.engine()), 150.0f) << "another run has its own";
    }
    // The block above has destroyed both engines by now, so a value kept outside the engine would
    // show up here as 20.
    engine::TestEngine next;
    EXPECT_EQ(HealthBar::hitpoint(next.engine()), 150.0f) << "the next run starts full";
}

TEST_F(HealthBarTest, AMissingLabelEndsTheRedrawAfterTheHitpointsChanged) {
    startLevel(R"("CurrentHPbar": "HUD/Bar")");
    EXPECT_EQ(test.errorCount("HealthBar"), 1u) << "the start's redraw: " << test.logText();
    // The hit points drop to 75 before the redraw, which sets the bar to 75 / 150 and then logs
    // its error at the label, so neither of the first two steps is lost.
    send("TakeDamage", 75);
    EXPECT_EQ(hitpoint(), 75.0f);
    EXPECT_FLOAT_EQ(barWidth(), 0.5f) << "the bar comes before the label";
    EXPECT_EQ(test.errorCount("HealthBar"), 2u) << test.logText();
}

TEST(WholeNumberText, RoundsHalfAwayFromZeroAndShowsNoNegativeZero) {
    // The cases pin down where simpler ways differ. Rounding halves to even would turn 2.5 into 2,
    // adding 0.5 and rounding down in float would turn 0.49999997 into 1, and -0.4 rounds to a
    // negative zero that must lose its sign. 1e20 does not fit a 64-bit integer, and its digits
    // are those of the nearest float.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {0.5f, "1"},
        {-0.5f, "-1"},
        {1.5f, "2"},
        {2.5f, "3"},
        {-2.5f, "-3"},
        {0.49999997f, "0"},
        {-0.4f, "0"},
        {33.333336f, "33"},
        {66.66667f, "67"},
        {-33.333336f, "-33"},
        {1e20f, "100000002004087734272"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace player
