// Clip and state machine files: what scenes refuse when they name a bad one, a track whose
// object is not there, and the files shipped in the assets folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/animation/animation_controller.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/tests/animation_fixture.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Writes small clip and state machine files, loads them through scenes or the asset store, and
// checks the error text or the movement that results. The refusal tests are tables of BadFile
// rows, each put through expectRefused, which names the file in a component's field and expects
// the scene load to fail with the row's text. Two further tests play clips on the fixture's model
// and read the pose of its arm. The last two use the repository's own assets with an engine they
// set up themselves, so they depend on the files shipped there.
struct BadFile {
    // Says in words what is wrong with the file; printed when the row fails.
    const char* what;
    const char* contents;
    // A part of the error that must appear, not the whole of it. Most rows begin with the place
    // inside the bad file, such as /transitions/0/to, so that the reported position is tested
    // along with the wording.
    const char* expected;
};

class AnimationFiles : public AnimationFixture {
  protected:
    AnimationFiles() {
        test.writeAsset("animation/wave.json", R"({"tracks": [{"path": "Arm", "property": "scale",
            "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 2, 2]}]}]})");
    }
    /// Loading a scene whose `type` component names the file `contents` in its `field`.
    void expectRefused(const BadFile& bad, int index, const char* type, const char* field) {
        // A path of its own for each row lets the error be checked for naming exactly this file,
        // and keeps one row's contents from being asked for under another's name.
        const std::string path = "animation/bad_" + std::to_string(index) + ".json";
        test.writeAsset(path, bad.contents);
        // The component is the first one of the first object, which fixes the place
        // /objects/0/components/0/fields/ expected in the error below.
        const auto loaded =
            test.loadSceneText(R"({"objects": [{"name": "Model", "components": [{"type": ")" +
                               std::string(type) + R"(", "fields": {")" + field + R"(": ")" + path +
                               R"("}}], "children": [{"name": "Arm"}]}]})");
        // The error may be read only after a failed load. The ASSERT leaves this function alone,
        // so the caller's loop still goes on to the remaining rows.
        ASSERT_FALSE(loaded) << bad.what;
        // The error has to lead the reader from the scene's field to the named file and on to the
        // fault inside it. The three parts are searched for separately, so their order is not
        // tested.
        EXPECT_THAT(loaded.error(),
                    AllOf(HasSubstr("scenes/test.json: /objects/0/components/0/fields/"),
                          HasSubstr(path + ": "), HasSubstr(bad.expected)))
            << bad.what;
    }
};

TEST_F(AnimationFiles, BadStateMachinesAreRefused) {
    // Apart from its one mistake each file is kept as small as it can be. Where a name is unknown
    // the row may also expect the choices: "Chse" is answered with the states Idle and Chase. The
    // row of malformed text asks only that the file be named, leaving the parser's wording open.
    const BadFile cases[] = {
        {"unknown state in a transition",
         R"({"states": [{"name": "Idle"}, {"name": "Chase"}], "transitions": [{"from": "Idle", "to": "Chse", "exitTime": 1}]})",
         "/transitions/0/to: unknown state \"Chse\" (the states: Idle, Chase)"},
        {"unknown parameter in a condition",
         R"({"parameters": [{"name": "OnAware", "type": "bool"}], "states": [{"name": "Idle"}],
             "transitions": [{"from": "any state", "to": "Idle", "conditions": [{"parameter": "OnAwar", "is": true}]}]})",
         "/transitions/0/conditions/0/parameter: unknown parameter \"OnAwar\""},
        {"a bool condition without its value",
         R"({"parameters": [{"name": "OnAware", "type": "bool"}], "states": [{"name": "Idle"}],
             "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "OnAware"}]}]})",
         "/transitions/0/conditions/0: a condition on the bool \"OnAware\" gives \"is\": true or "
         "false"},
        {"a float condition both ways",
         R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [{"name": "Idle"}],
             "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Speed", "greater": 1, "less": 2}]}]})",
         "gives \"greater\" or \"less\""},
        {"a transition that would always be taken",
         R"({"states": [{"name": "Idle"}, {"name": "Run"}], "transitions": [{"from": "Idle", "to": "Run", "blend": 0.2}]})",
         "/transitions/0: a transition needs conditions, an exit time or both"},
        {"an unknown parameter type",
         R"({"parameters": [{"name": "Jump", "type": "int"}], "states": [{"name": "Idle"}]})",
         "/parameters/0/type: expected \"bool\", \"trigger\" or \"float\", found the string "
         "\"int\""},
        {"a trigger with a default",
         R"({"parameters": [{"name": "Jump", "type": "trigger", "default": true}], "states": [{"name": "Idle"}]})",
         "/parameters/0/default: a trigger has no default"},
        {"no states", R"({"parameters": []})", "a state machine needs at least one state"},
        {"two states of one name", R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})",
         "/states/1/name: a second state named \"Idle\""},
        {"a state named like the any-state source", R"({"states": [{"name": "any state"}]})",
         "\"any state\" is kept for transitions"},
        {"a negative speed", R"({"states": [{"name": "Idle", "speed": -1}]})",
         "/states/0/speed: expected a number from 0 to 100, found the whole number -1"},
        {"a speed that would never let a frame end",
         R"({"states": [{"name": "Idle", "speed": 1e17}]})",
         "/states/0/speed: expected a number from 0 to 100, found the number 1e+17"},
        {"an unknown default state", R"({"states": [{"name": "Idle"}], "defaultState": "Run"})",
         "/defaultState: unknown state \"Run\""},
        {"a missing clip", R"({"states": [{"name": "Idle", "clip": "animation/none.json"}]})",
         "/states/0/clip: missing asset \"animation/none.json\""},
        {"a state's clip with a bad track path",
         R"({"states": [{"name": "Idle", "clip": "animation/bad_clip.json"}]})",
         "/states/0/clip: animation/bad_clip.json: /tracks/0/path: expected a path of child names"},
        {"malformed text", R"({"states": [{"name": "Idle"})", "animation/bad_"},
    };
    // Needed by the row whose state names this clip, so it has to be written before the loop
    // below. "Arm/" ends in a slash and so splits into "Arm" and an empty name. That row expects
    // the clip's path and the place within it to come through the state machine's error as well.
    test.writeAsset("animation/bad_clip.json",
                    R"({"tracks": [{"path": "Arm/", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    int index = 0;
    for (const BadFile& bad : cases)
        expectRefused(bad, index++, "AnimationController", "controller");
}

TEST_F(AnimationFiles, BadClipsAreRefused) {
    // The row for keys out of order uses the time 1 twice, the nearest miss, which shows that
    // equal times are refused and not only falling ones. The row for a key beyond the length
    // expects the place /length, since the error is reported there and not at the key.
    const BadFile cases[] = {
        {"an empty name in a track path",
         R"({"tracks": [{"path": "Arm//Hand", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "/tracks/0/path: expected a path of child names joined by \"/\" (\"\" for the animated "
         "object), found "
         "the string \"Arm//Hand\""},
        {"an unknown property",
         R"({"tracks": [{"path": "", "property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "/tracks/0/property: expected \"position\", \"rotation\" or \"scale\""},
        {"two tracks of one property and path",
         R"({"tracks": [{"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                        {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
         "/tracks/1: a second scale track for the path \"Arm\""},
        {"keys out of order",
         R"({"tracks": [{"path": "", "property": "position", "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})",
         "/tracks/0/keys/1/time: expected a time after the previous key's"},
        {"no keys", R"({"tracks": [{"path": "", "property": "position", "keys": []}]})",
         "/tracks/0/keys: expected a list of at least one key"},
        {"a key beyond the length",
         R"({"length": 1, "tracks": [{"path": "", "property": "position", "keys": [{"time": 2, "value": [0, 0, 0]}]}]})",
         "/length: a key of track 0 at 2.000000 s lies beyond the clip's length"},
        {"a quaternion of length zero",
         R"({"tracks": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0, 0]}]}]})",
         "/tracks/0/keys/0/value: a quaternion of length 0 is no rotation"},
        {"a position with two numbers",
         R"({"tracks": [{"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]})",
         "/tracks/0/keys/0/value: expected [x, y, z] (Vec3)"},
        {"an event without operation", R"({"events": [{"time": 0.5}]})",
         "/events/0: an event needs \"time\" and \"operation\""},
        {"an event at a negative time", R"({"events": [{"time": -1, "operation": "DamageEvent"}]})",
         "/events/0/time: expected a number of at least 0"},
        {"an event argument of no kind",
         R"({"events": [{"time": 0, "operation": "DamageEvent", "argument": [1]}]})",
         "/events/0/argument: expected a whole number (int32), a number or a string"},
        {"an unknown key", R"({"lenght": 2})", "/lenght: unknown key"},
    };
    // Starts at 100 so that these files, bad_100.json onwards, have other names than those of the
    // state machine test, which count from 0.
    int index = 100;
    for (const BadFile& bad : cases)
        expectRefused(bad, index++, "ClipPlayer", "clip");
}

TEST_F(AnimationFiles, ATrackWhoseObjectIsMissingIsReportedOnceAndTheOthersPlay) {
    // loadModel gives "Model" a child "Arm" but gives "Arm" no child, so the first track finds no
    // object while the second does. The broken track comes first to show that it does not stop the
    // one after it.
    test.writeAsset("animation/reach.json", R"({"tracks": [
        {"path": "Arm/Hand", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 2, 2]}]}]})");
    loadModel(R"({"type": "ClipPlayer", "fields": {"clip": "animation/reach.json"}})");
    // Four frames of 0.25 s play one second: enough frames for an error logged on each of them to
    // be counted more than once.
    frames(4);
    EXPECT_EQ(
        test.errorCount(
            "ClipPlayer on \"Model\": the track \"Arm/Hand\" of \"animation/reach.json\" names no "
            "object: \"Model/Arm\" has no child \"Hand\""),
        1u)
        << test.logText();
    // One second is halfway between the keys at 0 and 2, so the scale is halfway from 1 to 2.
    EXPECT_FLOAT_EQ(arm().localScale().x, 1.5f);
}

TEST_F(AnimationFiles, RotationsReadAsEulerAnglesOrQuaternions) {
    // The first key has four numbers and is read as a quaternion; its length of 2 is scaled away,
    // which leaves no rotation. The second has three and is read as Euler angles, 90 degrees about
    // y.
    test.writeAsset("animation/turn.json", R"({"length": 1, "tracks": [
        {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0, 2]}, {"time": 1, "value": [0, 90, 0]}]}]})");
    loadModel(R"({"type": "ClipPlayer", "fields": {"clip": "animation/turn.json"}})");
    // Two frames of 0.25 s reach 0.5 s, the middle of the one-second turn, hence the 45 degrees
    // expected below.
    frames(2);
    EXPECT_NEAR(Rotation::angleBetween(arm().localRotation(), Rotation::fromEuler({0, 45, 0})),
                0.0f, 1e-3f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(ShippedAnimationFiles, EveryClipAndStateMachineLoads) {
    TestEngine test(TestEngineOptions{.repositoryAssets = true});
    int loaded = 0;
    for (const char* folder : {"clips", "controllers"}) {
        // Visits the direct entries of the folder only. A folder that does not exist makes the
        // iterator throw, which fails the test.
        for (const auto& entry :
             std::filesystem::directory_iterator(test.assetsDirectory() / "animation" / folder)) {
            const std::string path =
                std::string("animation/") + folder + "/" + entry.path().filename().string();
            // Generic because clips and state machines load into different outcome types.
            // EXPECT_TRUE does not return on failure, so the files after a bad one are still
            // tried, and the error is read only when there is one.
            const auto check = [&](const auto& outcome) {
                EXPECT_TRUE(outcome) << outcome.error();
                ++loaded;
            };
            if (folder == std::string_view("clips")) {
                check(test->assets().load<KeyframeClip>(path));
            } else {
                check(test->assets().load<AnimationStateMachine>(path));
            }
        }
    }
    // Without this the test would pass on empty folders, having checked nothing.
    EXPECT_GE(loaded, 2);
}

TEST(ShippedAnimationFiles, ThePlayersAttackTriggerLandsOneBlowAndReturnsToIdle) {
    TestEngine test(TestEngineOptions{.repositoryAssets = true});
    // The same service and components that AnimationFixture sets up, repeated here because the
    // fixture builds its engine without the repository's assets.
    test->addService(std::make_unique<AnimationService>(test.engine()));
    registerAnimationComponents(test->components());
    const ObjectRef model = test.createObject("Model");
    Ref<AnimationController> animator = test.add<AnimationController>(model);
    // Sits on the same object as the controller and notes each call of DamageEvent, so the number
    // of blows can be counted afterwards.
    Ref<AttackEvent> relay = test.add<AttackEvent>(model);
    auto machine = test->assets().load<AnimationStateMachine>("animation/controllers/player.json");
    ASSERT_TRUE(machine) << machine.error();
    animator->controller = machine.value();
    test.runFrames(1);
    animator->setTrigger("Attack");
    test.runFrames(60);  // one second
    // Exactly one: none would mean the attack or its event was missed, two that the attack was
    // taken again or the event passed twice.
    EXPECT_EQ(relay->calledAt.size(), 1u);
    // The trigger is set once, so within the second the attack must have ended and led back.
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace engine
