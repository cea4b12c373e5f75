// The shot counter: what it shows each frame and which presses of the secondary mouse
// button count.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input/input_service.h"
#include "platform/testing/test_engine.h"
#include "player/ammo_display.h"
#include "player/player_components.h"

namespace player {
namespace {

using engine::Key;

// Each test loads a HUD object whose AmmoDisplay is wired to a child label, queues mouse events
// and advances the engine, then compares the component's ammo field with the label's text. Events
// are only queued by the helpers, so a press has no effect until a frame runs.
class AmmoDisplayTest : public testing::Test {
  protected:
    engine::TestEngine test;
    engine::InputService& input;

    AmmoDisplayTest()
        : input(test->addService(std::make_unique<engine::InputService>(test->time()))) {
        registerPlayerComponents(test->components());
    }
    // The given text is spliced in after a trailing comma, so it must hold at least one JSON field
    // and no comma at its end.
    void load(const std::string& fields) {
        const auto loaded = test.loadSceneText(R"({"objects": [{"name": "Hud", "components": [
            {"type": "AmmoDisplay", "fields": {"ammoDisplay": "Hud/Count", )" +
                                               fields + R"(}}],
            "children": [{"name": "Count", "components": [{"type": "UiLabel"}]}]}]})");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    AmmoDisplay& counter() { return *test->findObject("Hud")->findComponent<AmmoDisplay>(); }
    std::string shown() {
        return test->findObject("Count")->findComponent<engine::UiLabel>()->text;
    }
    void press() { input.queue(engine::KeyDownEvent{Key::Mouse1}); }
    void release() { input.queue(engine::KeyUpEvent{Key::Mouse1}); }
};

TEST_F(AmmoDisplayTest, APressShowsTheLoweredCountOneFrameLater) {
    load(R"("ammo": 1)");
    press();
    test.runFrames(1);
    // Within a frame the label is written before the press is counted: the first frame still shows
    // 1 while the field is already 0, and the second catches up.
    EXPECT_EQ(shown(), "1");
    EXPECT_EQ(counter().ammo, 0);
    test.runFrames(1);
    EXPECT_EQ(shown(), "0");
}

TEST_F(AmmoDisplayTest, HoldingCountsOnceAndEachNewPressAgain) {
    load(R"("ammo": 5)");
    press();
    test.runFrames(4);
    EXPECT_EQ(counter().ammo, 4);
    release();
    // The release gets a frame of its own, so the next press starts from a button that is up.
    test.runFrames(1);
    press();
    release();  // a tap within one frame still counts
    test.runFrames(1);
    EXPECT_EQ(counter().ammo, 3);
    input.queue(engine::KeyDownEvent{Key::Mouse0});  // the primary button does not count
    test.runFrames(1);
    EXPECT_EQ(counter().ammo, 3);
}

TEST_F(AmmoDisplayTest, NothingLeftOrFiringHeldOffIgnoresPresses) {
    const struct {
        const char* fields;
        int ammo;
        const char* shown;
    } cases[] = {
        {R"("ammo": 0)", 0, "0"},
        {R"("ammo": -3)", -3, "-3"},
        {R"("ammo": 2, "isFiring": true)", 2, "2"},
    };
    for (const auto& c : cases) {
        load(c.fields);
        press();
        test.runFrames(2);
        // Without this the next case would begin with the button still down.
        release();
        EXPECT_EQ(counter().ammo, c.ammo) << c.fields;
        EXPECT_EQ(shown(), c.shown) << c.fields;
    }
}

}  // namespace
}  // namespace player
