// The small interactive objects of the levels through the real physics, audio, animation and
// pointer: coins, keys and doors, pick-ups, timed removal, image zones, panels, the looked-at
// name and the flashing highlight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/casting_to_object.h"
#include "game/game_control.h"
#include "game/panel_closer.h"
#include "game/pick_key.h"
#include "game/selected_flash.h"
#include "game/tests/flow_fixture.h"
#include "platform/animation/clip_player.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_image.h"

namespace game::testing {
namespace {

// Supplies the two building blocks of the tests below: a body that sets off triggers, and the JSON
// text of an object with a trigger box.
class Interactables : public FlowWorld {
  protected:
    /// A small moving body (kinematic) at `at`, to walk into triggers.
    engine::ObjectRef walker(const char* name, engine::Vec3 at) {
        engine::ObjectRef made = test.createObject(name, at);
        // A kinematic body is not moved by gravity or collisions, so the walker stays where a test
        // puts it until `setPosition` is called.
        made->addComponent<engine::PhysicsBody>()->setKinematic(true);
        made->addComponent<engine::SphereVolume>()->radius = 0.3f;
        return made;
    }
    // `components` must hold at least one component, because the text puts a comma after the box.
    // `rest` is added after the closing bracket of the list, so it has to begin with its own
    // comma, as in `, "position": [10, 0, 0]`.
    static std::string zone(const std::string& name, const std::string& components,
                            const std::string& rest = "") {
        return R"({"name": ")" + name + R"(", "components": [
            {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}}, )" +
               components + "]" + rest + "}";
    }
};

TEST_F(Interactables, EveryEntryBeforeTheCoinGoesAddsMoney) {
    load(
        zone("Coin",
             R"({"type": "Coin"}, {"type": "SoundEmitter", "fields": {"clip": "game/coin.wav"}})"));
    // The class-wide counter is set directly, since this scene holds no GameControl component.
    GameControl::moneyAmount(test.engine()) = 5;
    test.runFrames(1);
    walker("Player", {0, 0, 0});
    // The second walker stands 0.4 from the first, so both are inside the coin's box. Each entry
    // adds 1, giving 5 + 1 + 1 = 7, and staying inside adds nothing more.
    walker("Friend", {0.4f, 0, 0});
    steps(2);
    EXPECT_EQ(GameControl::moneyAmount(test.engine()), 7);
    EXPECT_EQ(soundsStarted("coin"), 2u);
    EXPECT_TRUE(active("Coin"));
    runSeconds(1.0f);
    // `active` throws for an object that cannot be found, so this also shows that the coin is
    // switched off rather than removed from the scene.
    EXPECT_FALSE(active("Coin")) << "gone a second after the first entry";
    EXPECT_EQ(GameControl::moneyAmount(test.engine()), 7);
}

// The coin's sphere is not a trigger here. The only trigger is the zone's, so the coin does get a
// contact but must not take it for somebody picking it up.
TEST_F(Interactables, ACoinCarriedIntoAnotherTriggerIsNotPickedUp) {
    load(R"({"name": "Coin", "components": [{"type": "PhysicsBody", "fields": {"kinematic": true}},
                {"type": "SphereVolume"}, {"type": "Coin"}]},)" +
         zone("Zone", R"({"type": "SceneManaging"})"));
    GameControl::moneyAmount(test.engine()) = 0;
    steps(3);
    EXPECT_EQ(GameControl::moneyAmount(test.engine()), 0);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Interactables, AKeyOpensTheWayForTheDoorWhichOpensWhileSomethingStays) {
    load(
        zone(
            "Key",
            R"({"type": "PickKey", "fields": {"doorColliderHere": "Door", "keyGone": "Key/Model"}})",
            R"(, "children": [{"name": "Model"}])") +
        "," +
        R"({"name": "Door", "position": [10, 0, 0], "components": [
                {"type": "BoxVolume", "enabled": false, "fields": {"trigger": true, "size": [2, 2, 2]}},
                {"type": "DoorOpen", "fields": {"hingehere": "Door/Hinge"}},
                {"type": "SoundEmitter", "fields": {"clip": "game/coin.wav"}}],
             "children": [{"name": "Hinge", "components": [{"type": "ClipPlayer", "fields": {
                "clip": "animation/clips/door_open.json", "playOnStart": false}}]}]})");
    test.runFrames(1);
    // The visitor starts in the doorway while the door's box is disabled, so standing there
    // reports nothing to the door.
    engine::ObjectRef visitor = walker("Player", {10, 0, 0});
    steps(3);
    EXPECT_FALSE(find<engine::ClipPlayer>("Door/Hinge").isPlaying()) << "locked: no trigger yet";

    // Entering the key's zone enables the door's box and hides the key's model, but leaves the key
    // object itself active.
    visitor->setPosition({0, 0, 0});
    steps(2);
    EXPECT_TRUE(find<engine::BoxVolume>("Door").enabled());
    EXPECT_FALSE(active("Key/Model"));

    // Back at the same spot as at the start. The only difference is the enabled box, so the door's
    // opening now comes from the key.
    visitor->setPosition({10, 0, 0});
    steps(3);
    EXPECT_TRUE(find<engine::ClipPlayer>("Door/Hinge").isPlaying());
    EXPECT_EQ(soundsStarted("coin"), 1u) << "asked again every step, heard once";

    // Called directly, this switches off the whole key object, where the entry had hidden only its
    // model.
    find<PickKey>("Key").AudioPay();
    EXPECT_FALSE(active("Key"));

    // Standing in the doorway well past the one-second opening: the door stays open, quiet.
    runSeconds(2.5f);
    EXPECT_FALSE(find<engine::ClipPlayer>("Door/Hinge").isPlaying());
    // The clip has ended by now, and the hinge must hold its final angle of about 95 degrees
    // instead of swinging back.
    EXPECT_NEAR(at("Door/Hinge")->localRotation().toEuler().y, 95.0f, 0.5f);
    EXPECT_EQ(soundsStarted("coin"), 1u);
}

// `keyGone` is left unset. The missing model must cost one logged error and no more, so the door's
// box is still enabled.
TEST_F(Interactables, AKeyWithoutItsModelStillUnlocksTheDoor) {
    load(zone("Key", R"({"type": "PickKey", "fields": {"doorColliderHere": "Door"}})") + "," +
         R"({"name": "Door", "position": [10, 0, 0], "components": [
                {"type": "BoxVolume", "enabled": false, "fields": {"trigger": true}}]})");
    walker("Player", {0, 0, 0});
    steps(2);
    EXPECT_TRUE(find<engine::BoxVolume>("Door").enabled());
    EXPECT_EQ(test.errorCount("PickKey"), 1u) << test.logText();
}

TEST_F(Interactables, HoldingEInsideAPickUpZoneTakesTheObject) {
    load(zone("Shelf", R"({"type": "PickUp", "fields": {"gameObject": "Shelf/Flask"}})",
              R"(, "children": [{"name": "Flask"}])") +
         "," + zone("Other", R"({"type": "SceneManaging"})", R"(, "position": [10, 0, 0])"));
    // The visitor first stands in a different trigger zone, so E is held inside a trigger that is
    // not the shelf's.
    engine::ObjectRef visitor = walker("Player", {10, 0, 0});
    holdKey(engine::Key::E, true);
    steps(3);
    EXPECT_TRUE(active("Shelf/Flask")) << "E outside the zone";
    // E has to be released before the move. Otherwise the visitor would arrive with the key down
    // and the flask would be taken before the check without E.
    holdKey(engine::Key::E, false);
    visitor->setPosition({0, 0, 0});
    steps(3);
    EXPECT_TRUE(active("Shelf/Flask")) << "in the zone without E";
    holdKey(engine::Key::E, true);
    steps(1);
    EXPECT_FALSE(active("Shelf/Flask")) << "the first step with E down";
}

TEST_F(Interactables, TimedRemovalImagesInZonesAndPanels) {
    load(R"({"name": "Smoke", "components": [{"type": "Destroyer"}]},
            {"name": "Spark", "components": [{"type": "Destroyer", "fields": {"timeToDestroy": 0.5}}]},
            {"name": "Hint", "components": [{"type": "UiImage", "enabled": false}]},
            {"name": "Panel"},
            {"name": "Close", "components": [{"type": "PanelCloser", "fields": {"Panel": "Panel"}}]},)" +
         zone("Zone", R"({"type": "UIAppear", "fields": {"customImage": "Hint"}})"));
    // After 0.6 s the 0.5 s object is gone and the one with the default time is still there. The
    // next 1.5 s bring the total to 2.1 s, just past the default of 2 s.
    runSeconds(0.6f);
    EXPECT_TRUE(test->findObject("Spark").empty());
    EXPECT_FALSE(test->findObject("Smoke").empty());
    runSeconds(1.5f);
    EXPECT_TRUE(test->findObject("Smoke").empty()) << "2 s by default";

    // The image follows the visitor: it is enabled on entering the zone and disabled again on
    // leaving it.
    engine::ObjectRef visitor = walker("Player", {0, 0, 0});
    steps(2);
    EXPECT_TRUE(find<engine::UiImage>("Hint").enabled());
    visitor->setPosition({10, 0, 0});
    steps(2);
    EXPECT_FALSE(find<engine::UiImage>("Hint").enabled());

    find<PanelCloser>("Close").ClosePanel();
    EXPECT_FALSE(active("Panel"));
}

// ---- Looking at things -----------------------------------------------------------------------

// A camera with a CastingToObject looking down +z at two boxes: "Crate" ahead and, at the
// side, "Barrel"; both carry a SelectedFlash so the pointer over either flashes what the
// ray names. The cursor is locked, so the pointer ray goes through the screen's middle.
class LookingAt : public Interactables {
  protected:
    void SetUp() override {
        load(R"({"name": "Eye", "components": [{"type": "Camera"}, {"type": "CastingToObject"}]},
                {"name": "Crate", "position": [0, 0, 5], "components": [
                    {"type": "BoxVolume"}, {"type": "MeshHolder", "fields": {"mesh": "meshes/unit_box.json"}},
                    {"type": "MeshRenderer"}, {"type": "SelectedFlash"}]},
                {"name": "Barrel", "position": [5, 0, 0], "components": [
                    {"type": "BoxVolume"}, {"type": "MeshRenderer"}, {"type": "SelectedFlash"}]})");
        // The lock is queued before the first frame, so the frame run next already points through
        // the middle of the screen and finds the crate.
        test->service<engine::InputService>().queue(engine::CursorLockEvent{true});
        steps(1);
    }
    /// Frames of 1/64 s (exact in binary): a wait of 0.05 s ends in the fourth of them.
    static constexpr float kFrame = 1.0f / 64.0f;
    // Three frames last 0.046875 s and four last 0.0625 s, so a wait of 0.05 s takes four frames
    // and `count` is the number of colour steps.
    void flashSteps(int count) { test.runFrames(4 * count, kFrame); }

    SelectedFlash& flash() { return find<SelectedFlash>("Crate"); }
    engine::Color tint() { return find<engine::MeshRenderer>("Crate").material().color; }
    // A quarter turn about y swings the view from the z axis to the x axis, which takes the
    // pointer off the crate.
    void lookAway() { at("Eye")->setRotation(engine::Rotation::fromEuler({0, 90, 0})); }
    void lookBack() { at("Eye")->setRotation(engine::Rotation::identity()); }
};

TEST_F(LookingAt, TheRayNamesWhatItHitsAndKeepsTheNameWhenItHitsNothing) {
    EXPECT_EQ(CastingToObject::selectedObject(test.engine()), "Crate");
    EXPECT_EQ(find<CastingToObject>("Eye").internalObject, "Crate");
    // No box lies behind the eye, so the ray hits nothing: `theObject` becomes empty while the
    // class-wide name stays "Crate".
    at("Eye")->setRotation(engine::Rotation::fromEuler({0, 180, 0}));
    steps(1);
    EXPECT_FALSE(find<CastingToObject>("Eye").theObject.has_value());
    EXPECT_EQ(CastingToObject::selectedObject(test.engine()), "Crate");
}

TEST_F(LookingAt, TheBlueChannelSweepsBetween25And250WhileThePointerStays) {
    std::vector<int> blues;
    for (int step = 0; step < 24; ++step) {
        // The value is noted before each step, so the list begins with the starting 0 and the
        // result of the last step is checked separately below.
        blues.push_back(flash().blueCol);
        flashSteps(1);
    }
    // At 250 one step is spent on turning alone, so 250 appears twice. At 25 the next step already
    // rises, so 25 appears once there.
    const std::vector<int> expected{0,   25,  50,  75,  100, 125, 150, 175, 200, 225, 250, 250,
                                    225, 200, 175, 150, 125, 100, 75,  50,  25,  50,  75,  100};
    EXPECT_EQ(blues, expected);
    // 24 steps: 11 rising, one turning at the top, 9 falling, 3 rising; green follows by 1.
    EXPECT_EQ(flash().blueCol, 125);
    // Over the whole run the rising steps outnumber the falling ones by five, so blue ends at 5 *
    // 25 = 125 and green, moving by 1, ends at 5.
    EXPECT_EQ(flash().greenCol, 5);
    test.runFrames(1, kFrame);  // the tint is written in the next frame's own handler
    EXPECT_EQ(tint(), engine::Color::fromBytes(0, 5, 125));
}

TEST_F(LookingAt, ChannelsAreCutToTheirLowEightBitsAndLeavingTurnsTheObjectWhite) {
    flash().blueCol = 260;
    // All of the low eight bits of -1 are set, so red shows as 255.
    flash().redCol = -1;
    flash().flashingIn = false;
    flash().greenCol = 0;
    // 260 is past 250: the next step only turns the direction; until then 260 shows as 4.
    test.runFrames(1, kFrame);
    EXPECT_EQ(tint(), engine::Color::fromBytes(255, 0, 4));
    // Leaving must clear both flags and also overwrite the last tint, or the crate would keep the
    // odd colour set above.
    lookAway();
    steps(1);
    EXPECT_FALSE(flash().lookAtObject);
    EXPECT_FALSE(flash().startedFlashing);
    EXPECT_EQ(tint(), engine::Color::white());
}

// A sequence dropped by looking away must not go on beside the one started by looking back.
TEST_F(LookingAt, LeavingAndComingBackWithinAStepRunsOneSequence) {
    flashSteps(2);
    flash().blueCol = 0;
    flash().flashingIn = false;  // rising from 0: 25 a step, with no turn for eight steps
    lookAway();
    // One frame away and one frame back make 2/64 = 0.03125 s. That is shorter than the 0.05 s
    // wait, so a wait from the first sequence could still be pending when the second begins.
    test.runFrames(1, kFrame);
    EXPECT_FALSE(flash().startedFlashing);
    lookBack();
    test.runFrames(1, kFrame);  // back within 0.05 s
    EXPECT_TRUE(flash().startedFlashing);
    // Eight steps from 0 reach 200, which is below the turn at 250, so a doubled step rate could
    // not be hidden by a change of direction.
    flashSteps(8);
    EXPECT_EQ(flash().blueCol, 8 * 25) << "two sequences would have stepped twice as often";
}

TEST_F(LookingAt, NoTargetMeansNothingIsTinted) {
    CastingToObject::selectedObject(test.engine()) = "Nowhere";
    // With the caster still enabled, its next ray would replace "Nowhere" with the name of
    // whatever it hit.
    find<CastingToObject>("Eye").setEnabled(false);
    // The flash has been running since `SetUp` with the crate as its target. Looking away ends it,
    // so looking back has to search again, this time by the unknown name.
    lookAway();
    steps(1);
    lookBack();
    runSeconds(0.2f);
    // The pointer did arrive, so the white tint and the empty error log come from the missing
    // target and not from a flash that was never asked for.
    EXPECT_TRUE(flash().lookAtObject);
    EXPECT_FALSE(flash().selectedObject.alive());
    EXPECT_EQ(tint(), engine::Color::white());
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game::testing
