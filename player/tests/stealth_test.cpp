// Stealth through the real engine: the visibility tag across light, shadow and hard-floor
// zones, the walk perception radius they set, a shot-out light going with the player in it,
// the crouch, and the lean that a wall within half a unit stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/lights/point_light_source.h"
#include "platform/physics/scene/character_capsule.h"
#include "player/crouch.h"
#include "player/leaning.h"
#include "player/light.h"
#include "player/player_example.h"
#include "player/tests/player_fixture.h"

namespace player::testing {
namespace {

using engine::Key;
using engine::Vec3;

/// The player floating at `at` (its capsule's centre), tagged "Player", with its contact
/// trigger of radius 0.8, the character-controller first-person controller, its camera 0.7
/// above, a crouch to 1.0 and the lean.
std::string playerAt(Vec3 at) {
    return R"({"name": "Player", "tag": "Player", "layer": 1, "position": )" + json(at) +
           R"(, "components": [
        {"type": "CharacterCapsule", "fields": {"useGravity": false, "radius": 0.3, "height": 1.8}},
        {"type": "SphereVolume", "fields": {"trigger": true, "radius": 0.8}},
        {"type": "FirstPersonLook"}, {"type": "CapsuleWalkController"}, {"type": "PlayerExample"},
        {"type": "Crouch", "fields": {"CrouchHeight": 1.0}}, {"type": "leaning"}],
    "children": [{"name": "Camera", "position": [0, 0.7, 0]}]})";
}

/// A trigger box 4 wide in x and z, 3 high, centred 1 above the floor at `x`, with `zone`.
std::string zoneAt(const std::string& name, const std::string& zone, float x) {
    return R"({"name": ")" + name + R"(", "position": )" + json({x, 1, 0}) +
           R"(, "components": [{"type": "BoxVolume", "fields": {"trigger": true, "size": [4, 3, 4]}},
            {"type": ")" + zone + R"("}]})";
}

class Stealth : public PlayerScene {
  protected:
    void loadWith(Vec3 at, const std::string& more) {
        load(playerAt(at) + (more.empty() ? "" : ", " + more));
        player = test->findObject("Player");
        test.runFrames(2);  // started, and the zones it stands in entered
    }
    PlayerExample& example() { return player->findComponent<PlayerExample>().get(); }
    float radius() { return example().WalkEnemyPerceptionRadius; }
    /// Puts the player at `x` and runs a frame with a physics step or two.
    void moveTo(float x) {
        player->setPosition({x, 1, 0});
        test.runFrames(2);
    }
    engine::ObjectRef camera() { return test->findObject("Camera"); }

    engine::ObjectRef player;
};

TEST_F(Stealth, TheTagFollowsEveryEntryAndExitOfLightAndShadowZones) {
    // Light A covers x -2..2, the indestructible light B 1..5, the shadow zone 8..12.
    loadWith({-6, 1, 0}, zoneAt("A", "Light", 0) + ", " + zoneAt("B", "IndestructableLight", 3) +
                             ", " + zoneAt("Dark", "TagChanger", 10));
    const struct {
        const char* what;
        float x;
        const char* tag;
        float radius;
    } steps[] = {
        {"into light A", 0.0f, "Player", 5.0f},
        {"into B as well", 1.5f, "Player", 5.0f},
        {"out of A, still in B", 4.0f, "Shadow", 1.0f},
        {"out of B", 6.5f, "Shadow", 1.0f},
        {"into the dark while hidden", 10.0f, "Shadow", 1.0f},
        {"out of the dark", 14.0f, "Player", 1.0f},
        {"into the dark while seen", 10.0f, "Shadow", 1.0f},
        {"out again", 14.0f, "Player", 1.0f},
        {"into B from the dark side", 4.0f, "Player", 5.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        moveTo(step.x);
        EXPECT_EQ(player->tag(), step.tag);
        EXPECT_FLOAT_EQ(radius(), step.radius);
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Stealth, ALampsFixtureInThePlayersContactTriggerLightsNothing) {
    // The lamp's zone lies far off; only its solid fixture is within the player's reach.
    loadWith({0, 1, 0}, R"({"name": "Lamp", "position": [0.7, 0.6, 0], "components": [
            {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2], "offset": [20, 0.4, 0]}},
            {"type": "BoxVolume", "fields": {"size": [0.2, 0.8, 0.2]}},
            {"type": "Light"}]})");
    test.runFrames(3);
    EXPECT_FLOAT_EQ(radius(), 1.0f) << "not lit";
    moveTo(3.0f);
    EXPECT_EQ(player->tag(), "Player") << "nor hidden on parting from the fixture";
    moveTo(20.7f);
    EXPECT_FLOAT_EQ(radius(), 5.0f) << "its own zone does light";
}

TEST_F(Stealth, AHardFloorHoldsTheRadiusAtTenEveryStepAndLeavingItGivesOne) {
    loadWith({-6, 1, 0}, zoneAt("Stone", "HardWalk", 0) + ", " + zoneAt("Lamp", "Light", 0.5f));
    moveTo(0.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(radius(), 10.0f) << "the light's 5 at entry is overwritten";
    example().MiddleWalk();
    test.runFrames(2);
    EXPECT_FLOAT_EQ(radius(), 10.0f);
    moveTo(-6.0f);
    EXPECT_FLOAT_EQ(radius(), 1.0f);
    EXPECT_EQ(player->tag(), "Shadow");
}

TEST_F(Stealth, AShotOutLightGoesOneSecondLaterWithItsLampAndThePlayerInItIsHidden) {
    loadWith({0, 1, 0}, R"({"name": "Lamp", "position": [0, 1, 0], "components": [
            {"type": "BoxVolume", "fields": {"trigger": true, "size": [4, 3, 4]}},
            {"type": "Light"}, {"type": "PointLightSource"}]})");
    ASSERT_EQ(player->tag(), "Player");
    ASSERT_FLOAT_EQ(radius(), 5.0f);
    component<Light>("Lamp").fade();
    runSeconds(0.95f);
    EXPECT_FALSE(test->findObject("Lamp").empty());
    EXPECT_EQ(player->tag(), "Player");
    runSeconds(0.1f);
    EXPECT_TRUE(test->findObject("Lamp").empty());
    EXPECT_TRUE(test->findComponents<engine::PointLightSource>().empty()) << "the room darkens";
    EXPECT_EQ(player->tag(), "Shadow");
    EXPECT_FLOAT_EQ(radius(), 1.0f);
    test.runFrames(3);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Stealth, CrouchTogglesTheCapsuleHeightAndLeavesTheRadiusAtHalfAfterStandingUp) {
    loadWith({0, 1, 0}, "");
    auto& capsule = player->findComponent<engine::CharacterCapsule>().get();
    press(Key::C);
    test.runFrames(1);
    release(Key::C);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(capsule.height(), 1.0f);
    EXPECT_TRUE(component<Crouch>("Player").crouching());
    EXPECT_FLOAT_EQ(radius(), 0.5f);
    EXPECT_EQ(test.logCount("crouch"), 1u);
    press(Key::C);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(capsule.height(), 1.8f);
    EXPECT_FLOAT_EQ(radius(), 0.5f) << "standing up changes no radius";
    EXPECT_EQ(test.logCount("crouch"), 2u);
}

/// A wall whose right face lies `gap` to the left of the upright camera (at x 0).
std::string wallLeft(float gap) {
    return R"({"name": "Wall", "layer": 5, "position": )" + json({-gap - 0.5f, 1.5f, 0}) +
           R"(, "components": [{"type": "BoxVolume", "fields": {"size": [1, 4, 4]}}]})";
}

TEST_F(Stealth, AWallWithinHalfAUnitStopsTheLeanAndOneFartherOnlyCutsItShort) {
    struct Case {
        const char* what;
        float gap;
        float nearestX;  ///< how far left the camera may get, at most
        float farthestX;
    } cases[] = {
        {"wall at 0.4: no lean at all", 0.4f, 0.0f, 0.0f},
        {"wall at 0.6: a lean that stops short", 0.6f, -0.45f, -0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadWith({0, 1, 0}, wallLeft(c.gap));
        press(Key::Q);
        float leftmost = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            test.runFrames(1);
            leftmost = std::min(leftmost, camera()->position().x);
        }
        EXPECT_GE(leftmost, c.nearestX);
        EXPECT_LE(camera()->position().x, c.farthestX);
        EXPECT_GT(leftmost, -c.gap) << "never into the wall";
        release(Key::Q);
        runSeconds(1.0f);
        EXPECT_NEAR(camera()->localPosition().x, 0.0f, 1e-3f) << "back upright";
    }
}

TEST_F(Stealth, LeftWinsWhenBothKeysAreHeldUnlessAWallBlocksIt) {
    for (const float gap : {5.0f, 0.3f}) {
        SCOPED_TRACE(gap);
        loadWith({0, 1, 0}, wallLeft(gap));
        press(Key::Q);
        press(Key::E);
        test.runFrames(1);
        const float expected = gap > 1.0f ? -1.5f / 6.0f : 1.5f / 6.0f;
        EXPECT_NEAR(camera()->localPosition().x, expected, 1e-4f);
        EXPECT_NEAR(camera()->localPosition().y, 0.7f, 1e-4f);
        release(Key::Q);
        release(Key::E);
    }
}

TEST_F(Stealth, TheCameraGlidesASixthOfTheWayEachFrameAtTheDefaults) {
    loadWith({0, 1, 0}, "");
    press(Key::E);
    test.runFrames(1);
    EXPECT_NEAR(camera()->localPosition().x, 1.5f / 6.0f, 1e-4f);
    test.runFrames(1);
    EXPECT_NEAR(camera()->localPosition().x, 1.5f / 6.0f + (1.5f - 1.5f / 6.0f) / 6.0f, 1e-4f);
}

}  // namespace
}  // namespace player::testing
