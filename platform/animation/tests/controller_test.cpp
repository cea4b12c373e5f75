// Animation controllers and clip players in a running engine: parameters, transitions and
// blends, triggers, events calling operations, switching off, and a door's clip player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/tests/animation_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A clip that holds the arm at x for `length` seconds.
std::string armAt(float x, float length, const std::string& extra = "") {
    // std::to_string writes six decimals, so 10 becomes "10.000000", which JSON reads as a number.
    // The single key at time 0 gives the arm the same x at every moment of the clip.
    const std::string value = "[" + std::to_string(x) + ", 0, 0]";
    // `extra` lands after the closing bracket of the tracks, still inside the clip object, so a
    // non-empty value must begin with a comma.
    return R"({"length": )" + std::to_string(length) +
           R"(, "tracks": [{"path": "Arm", "property": "position",
        "keys": [{"time": 0, "value": )" +
           value + R"(}]}])" + extra + "}";
}

// Each state's clip holds the arm at its own x (Idle 0, Chase 10, Hit -5, Strike 3), so armX()
// shows which pose was really applied, independently of what currentState() reports. The expected
// numbers in these tests rest on frames of 0.25 s.
class Controller : public AnimationFixture {
  protected:
    // The clips come first, then the machine that names them, and loadModel last, because the
    // component it creates refers to the machine by path.
    Controller() {
        test.writeAsset("animation/idle.json", armAt(0, 1, R"(, "loop": true)"));
        test.writeAsset("animation/chase.json", armAt(10, 1, R"(, "loop": true)"));
        test.writeAsset("animation/hit.json", armAt(-5, 0.5f));
        test.writeAsset("animation/attack.json", armAt(3, 1, R"(, "loop": true,
            "events": [{"time": 0.5, "operation": "DamageEvent"}])"));
        test.writeAsset("animation/enemy.json", R"({
            "parameters": [{"name": "OnAware", "type": "bool"}, {"name": "OnAttack", "type": "bool", "default": false},
                           {"name": "Attack", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1.5}],
            "states": [{"name": "Idle", "clip": "animation/idle.json"}, {"name": "Chase", "clip": "animation/chase.json"},
                       {"name": "Hit", "clip": "animation/hit.json"}, {"name": "Strike", "clip": "animation/attack.json"}],
            "transitions": [
                {"from": "Idle", "to": "Chase", "conditions": [{"parameter": "OnAware", "is": true}], "blend": 0.5},
                {"from": "Chase", "to": "Idle", "conditions": [{"parameter": "OnAware", "is": false}]},
                {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Attack"}]},
                {"from": "Hit", "to": "Idle", "exitTime": 1},
                {"from": "any state", "to": "Strike", "conditions": [{"parameter": "OnAttack", "is": true}]},
                {"from": "Strike", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.5}]}]})");
        loadModel(
            R"({"type": "AnimationController", "fields": {"controller": "animation/enemy.json"}},
                     {"type": "AttackEvent"})");
    }
    // Looked up anew on each call and dereferenced unchecked, so the model must carry the
    // component. The same holds for receiver(), which a test must not call after destroying the
    // AttackEvent.
    AnimationController& controller() { return *model().findComponent<AnimationController>(); }
    AttackEvent& receiver() { return *model().findComponent<AttackEvent>(); }
    float armX() { return arm().localPosition().x; }
};

TEST_F(Controller, ParametersAreReadAndWrittenByNameAndOfTheirKind) {
    AnimationController& animator = controller();
    // OnAware has no default in the file, so it starts out false.
    EXPECT_FALSE(animator.getBool("OnAware"));
    EXPECT_EQ(animator.getFloat("Speed"), 1.5f) << "the default from the file";
    animator.setBool("OnAware", true);
    animator.setFloat("Speed", -2.0f);
    EXPECT_TRUE(animator.getBool("OnAware"));
    EXPECT_EQ(animator.getFloat("Speed"), -2.0f);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();

    animator.setBool("OnAwar", true);
    EXPECT_THAT(test.logText(),
                HasSubstr("AnimationController on \"Model\": setBool \"OnAwar\": "
                          "\"animation/enemy.json\" has no such parameter (its parameters: "
                          "OnAware, OnAttack, Attack, Speed)"));
    // A read of the wrong kind logs an error and yields zero, even though OnAware is true at this
    // point.
    EXPECT_EQ(animator.getFloat("OnAware"), 0.0f);
    EXPECT_THAT(test.logText(),
                HasSubstr("getFloat \"OnAware\": the parameter is a bool, not a float"));
    // The third refused call, after the unknown name and the read of the wrong kind; hence the
    // count of 3 below.
    animator.setTrigger("Speed");
    EXPECT_EQ(test.errorCount(), 3u);
    EXPECT_EQ(animator.getFloat("Speed"), -2.0f) << "a refused call changes nothing";
}

TEST_F(Controller, AHandleSetsItsParameterInWhicheverMachineRunsAndFailsAsANameDoes) {
    // One handle is used on two components and then on a second machine, so whatever it resolves
    // to has to fit the machine of the component it is passed to.
    ParameterHandle onAttack("OnAttack");
    controller().setBool(onAttack, true);
    EXPECT_TRUE(controller().getBool("OnAttack"));

    // Another controller of the same machine that has set nothing yet.
    ObjectRef twin = test->createObject("Twin");
    // The clips address a child by the path "Arm", so the twin needs one of its own.
    test->createObject("Arm")->setParent(twin);
    Ref<AnimationController> second = twin->addComponent<AnimationController>();
    second->controller = controller().controller;
    second->setBool(onAttack, true);
    EXPECT_TRUE(second->getBool("OnAttack"));
    // Setting OnAttack through the handle leaves the neighbouring parameter at its default.
    EXPECT_FALSE(second->getBool("OnAware"));

    // The same name at another place of another machine.
    test.writeAsset("animation/reordered.json", R"({
        "parameters": [{"name": "OnAttack", "type": "bool"}, {"name": "Speed", "type": "float", "default": 2}],
        "states": [{"name": "Idle"}]})");
    // OnAttack is second in enemy.json but first here, where Speed is second. A position kept from
    // the first machine would therefore hit the float Speed instead of the bool.
    auto reordered = test->assets().load<AnimationStateMachine>("animation/reordered.json");
    ASSERT_TRUE(reordered) << reordered.error();
    controller().controller = reordered.value();
    EXPECT_FALSE(controller().getBool("OnAttack")) << "the new machine's default";
    controller().setBool(onAttack, true);
    EXPECT_TRUE(controller().getBool("OnAttack"));
    EXPECT_EQ(controller().getFloat("Speed"), 2.0f);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();

    ParameterHandle misspelt("OnAwar");
    ParameterHandle speed("Speed");
    // Two rounds show that a failing handle reports on every call: a failure remembered from the
    // first round must not silence the second, so each message is counted twice.
    for (int call = 0; call < 2; ++call) {
        controller().setBool(misspelt, true);
        controller().setBool(speed, true);
    }
    EXPECT_EQ(test.errorCount("setBool \"OnAwar\": \"animation/reordered.json\" has no such "
                              "parameter (its parameters: OnAttack, Speed)"),
              2u)
        << test.logText();
    EXPECT_EQ(test.errorCount("setBool \"Speed\": the parameter is a float, not a bool"), 2u);
    EXPECT_EQ(controller().getFloat("Speed"), 2.0f) << "a refused call changes nothing";
}

TEST_F(Controller, ABoolTakesATransitionThatBlendsTheTwoPoses) {
    frames(1);
    EXPECT_EQ(controller().currentState(), "Idle");
    EXPECT_EQ(armX(), 0.0f);

    controller().setBool("OnAware", true);
    // The transition is taken and the blend advances in the same frame: 0.25 s of 0.5 s is a
    // weight of one half, so x is halfway from 0 to 10. The next frame completes the blend.
    frames(1);
    EXPECT_EQ(controller().currentState(), "Chase");
    EXPECT_TRUE(controller().isBlending());
    EXPECT_FLOAT_EQ(armX(), 5.0f) << "a quarter second into a half-second blend";
    frames(1);
    EXPECT_FALSE(controller().isBlending());
    EXPECT_FLOAT_EQ(armX(), 10.0f);

    // This transition gives no blend time, so one frame is enough to reach the pose of Idle in
    // full.
    controller().setBool("OnAware", false);
    frames(1);
    EXPECT_EQ(controller().currentState(), "Idle");
    EXPECT_FLOAT_EQ(armX(), 0.0f) << "no blend on the way back";
}

TEST_F(Controller, ATriggerIsTakenOnceAndWaitsUntilATransitionTakesIt) {
    frames(1);
    controller().setTrigger("Attack");
    frames(1);
    EXPECT_EQ(controller().currentState(), "Hit");
    EXPECT_FLOAT_EQ(armX(), -5.0f);

    controller().setTrigger("Attack");  // no transition of Hit takes it
    // Brings Hit to 0.5 s, the end of its clip. The state is still Hit after this frame; the exit
    // is taken in the next one.
    frames(1);
    EXPECT_EQ(controller().currentState(), "Hit");
    // The second Attack is still pending when Idle is entered, yet the state reads Idle: a frame
    // that has taken the exit does not go on to take the trigger as well.
    frames(1);
    EXPECT_EQ(controller().currentState(), "Idle")
        << "left once its half-second clip played through";
    frames(1);
    EXPECT_EQ(controller().currentState(), "Hit") << "the trigger waited";
    // Two frames lead back to Idle: one finishes the clip, one takes the exit. The other two would
    // show Hit again if the trigger were still set.
    frames(4);
    EXPECT_EQ(controller().currentState(), "Idle") << "consumed: it does not come back";

    // Set and reset with no frame between them, so no transition gets to see the trigger.
    controller().setTrigger("Attack");
    controller().resetTrigger("Attack");
    frames(2);
    EXPECT_EQ(controller().currentState(), "Idle");
}

TEST_F(Controller, AnEventCallsItsOperationByNameAtItsTimeOncePerPass) {
    controller().setBool("OnAttack", true);  // any state to Strike; its event at 0.5 s, loop of 1 s
    // Strike is entered and advanced to 0.25 s, short of the event at 0.5 s.
    frames(1);
    EXPECT_EQ(controller().currentState(), "Strike");
    EXPECT_THAT(receiver().calledAt, IsEmpty());
    frames(1);
    EXPECT_THAT(receiver().calledAt, ElementsAre(0.5f));
    // Clip time runs from 0.5 s through the loop at 1 s to 0.25 s of the second pass. The next
    // frame reaches 0.5 s again, at 1.5 s of game time, which is what calledAt records.
    frames(3);
    EXPECT_THAT(receiver().calledAt, ElementsAre(0.5f)) << "not again before the clip loops";
    frames(1);
    EXPECT_THAT(receiver().calledAt, ElementsAre(0.5f, 1.5f));
    EXPECT_EQ(controller().currentState(), "Strike")
        << "any state does not restart the state it is in";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Controller, AnEventWithoutReceiverLogsAnErrorAndNothingElse) {
    test->destroyNow(receiver().ref());
    controller().setBool("OnAttack", true);
    // Two frames reach the event at 0.5 s, so the missing receiver is reported exactly once.
    frames(2);
    EXPECT_EQ(
        test.errorCount(
            "the animation event \"DamageEvent\" at 0.5 s of \"animation/attack.json\" has no "
            "receiver: no component of \"Model\" has that operation"),
        1u)
        << test.logText();
    EXPECT_EQ(test.errorCount(), 1u);
    EXPECT_FLOAT_EQ(armX(), 3.0f) << "the clip goes on";
}

TEST_F(Controller, SwitchedOffItHoldsItsPoseAndCallsNothing) {
    controller().setBool("OnAttack", true);
    frames(1);  // 0.25 s into Strike
    controller().setEnabled(false);
    // An x that no clip uses: if the controller still wrote its pose, the arm would return to 3.
    arm().setLocalPosition({7, 0, 0});
    // OnAttack has to be false as well, or the transition from any state could lead straight back
    // to Strike and hide that Idle had been entered.
    controller().setBool("OnAttack", false);
    controller().setFloat("Speed", 0.0f);  // would lead back to Idle
    // Two seconds, in which a running clip would pass its event twice.
    frames(8);
    EXPECT_FLOAT_EQ(armX(), 7.0f);
    EXPECT_THAT(receiver().calledAt, IsEmpty());
    EXPECT_EQ(controller().currentState(), "Strike");

    controller().setEnabled(true);
    // Raised before the next frame, because a Speed below 0.5 would now take the transition to
    // Idle before the event is reached.
    controller().setFloat("Speed", 1.0f);
    // The clip goes from 0.25 s to 0.5 s and fires its event. Ten frames have passed in all, so
    // the recorded game time is 2.5 s.
    frames(1);
    EXPECT_THAT(receiver().calledAt, ElementsAre(2.5f)) << "it goes on from where it stopped";
    EXPECT_FLOAT_EQ(armX(), 3.0f);
}

TEST_F(Controller, ABoneDestroyedWhilePlayingIsLeftAloneAndTheRestPlaysOn) {
    // One track moves the child, the other, with an empty path, scales the model itself. That
    // leaves a value to check once the child is gone.
    test.writeAsset("animation/two_bones.json",
                    R"({"length": 1, "loop": true, "tracks": [
            {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]},
            {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}]})");
    test.writeAsset("animation/two_bones_machine.json",
                    R"({"states": [{"name": "Move", "clip": "animation/two_bones.json"}]})");
    loadModel(R"({"type": "AnimationController", "fields": {"controller": "animation/two_bones_machine.json"}})");
    frames(1);
    EXPECT_FLOAT_EQ(armX(), 1.0f);

    // From here on arm() must not be used; the checks read the model's scale instead.
    test->destroyNow(arm().ref());
    frames(1);  // the same frame: gone at once, its memory not yet
    EXPECT_FLOAT_EQ(model().localScale().x, 2.0f);
    // Clip time reaches 1 s, which wraps to 0, so the scale is back at 1 and not at 3.
    frames(2);  // later frames: gone for good
    EXPECT_FLOAT_EQ(model().localScale().x, 1.0f) << "looped round";
    EXPECT_EQ(test.errorCount(), 0u);
}

// ---- Clip player ------------------------------------------------------------------------------

class Door : public AnimationFixture {
  protected:
    // The clip gives no length; the tests below rely on it ending at its last key, at 1 s. The
    // hinge turns 90 degrees in that second, or 22.5 per frame, and the event sits exactly on the
    // end.
    Door() {
        test.writeAsset("animation/door_open.json",
                        R"({"tracks": [{"path": "Arm", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}],
            "events": [{"time": 1, "operation": "DamageEvent"}]})");
    }
    ClipPlayer& player() { return *model().findComponent<ClipPlayer>(); }
    // The angle to the unrotated pose, in degrees. It carries no sign, so it tells how far the
    // door is open but not to which side.
    float hingeAngle() {
        return Rotation::angleBetween(arm().localRotation(), Rotation::identity());
    }
};

TEST_F(Door, TheDefaultClipPlaysOnStartAndMovesTheChild) {
    loadModel(
        R"({"type": "ClipPlayer", "fields": {"clip": "animation/door_open.json"}}, {"type": "AttackEvent"})");
    frames(2);
    EXPECT_NEAR(hingeAngle(), 45.0f, 1e-3f);
    EXPECT_TRUE(player().isPlaying());
    // A restart here would leave the door at 67.5 degrees and still playing after the next three
    // frames.
    player().play();  // asked again while it plays: it goes on
    // Reaches 1.25 s, past the end: the pose stays at the last key, and the event at 1 s is called
    // once although no frame ends the clip exactly there with time to spare.
    frames(3);
    EXPECT_NEAR(hingeAngle(), 90.0f, 1e-3f);
    EXPECT_FALSE(player().isPlaying()) << "played once, it stops at its end";
    EXPECT_EQ(model().findComponent<AttackEvent>()->calledAt.size(), 1u);

    player().play();
    frames(1);
    EXPECT_NEAR(hingeAngle(), 22.5f, 1e-3f) << "played again from the start";
}

TEST_F(Door, APlayerLoopsWhenToldOrWaitsForPlay) {
    loadModel(
        R"({"type": "ClipPlayer", "fields": {"clip": "animation/door_open.json", "loop": true}})");
    // One loop and a quarter: 1.25 s wraps to 0.25 s, a quarter of 90 degrees.
    frames(5);  // 1.25 s
    EXPECT_NEAR(hingeAngle(), 22.5f, 1e-3f);

    loadModel(
        R"({"type": "ClipPlayer", "fields": {"clip": "animation/door_open.json", "playOnStart": false}})");
    frames(2);
    EXPECT_NEAR(hingeAngle(), 0.0f, 1e-3f);
    // Started by operation name, the way an event would do it. The half second spent waiting does
    // not count: two frames later the door is at 45 degrees, not 90.
    EXPECT_TRUE(test->callOperation(player(), "play"));
    frames(2);
    EXPECT_NEAR(hingeAngle(), 45.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
