// The ray gun through the real engine: its rate (a frame exactly at the time stamp does not
// fire), the counter without a floor, projectiles that fly, burst and are removed after two
// seconds, lamps shot out, and the fire button.
#include <gtest/gtest.h>

#include <string>

#include "platform/lights/point_light_source.h"
#include "player/ray_gun.h"
#include "player/shot_behavior.h"
#include "player/tests/player_fixture.h"

namespace player::testing {
namespace {

using engine::Key;
using engine::Vec3;

/// A projectile template of `speed`, with or without the burst "Burst" (which clears itself).
std::string shotTemplate(float speed, bool burst) {
    return R"({"object": {"name": "Shot", "components": [{"type": "ShotBehavior", "fields": {"speed": )" +
           std::to_string(speed) +
           (burst ? R"(, "collisionExplosion": "player/burst.json")" : "") + "}}]}}";
}

/// A wall across the view at distance `z`.
std::string wallAt(float z) {
    return R"({"name": "Wall", "layer": 5, "position": )" + json({0, 1.7f, z + 0.5f}) +
           R"(, "components": [{"type": "BoxVolume", "fields": {"size": [10, 6, 1]}}]})";
}

// The player at the origin, looking along +z through its eye 1.7 above the floor; the gun in
// its hand, below and to the right of the eye, with its fire button.
std::string playerWithGun(const std::string& gunFields) {
    return R"({"name": "Player", "tag": "Player", "layer": 1, "position": [0, 1, 0],
        "components": [
            {"type": "CharacterCapsule", "fields": {"useGravity": false, "radius": 0.3, "height": 1.8}},
            {"type": "PlayerExample"}],
        "children": [
            {"name": "Eye", "position": [0, 0.7, 0], "components": [{"type": "Camera"}]},
            {"name": "Gun", "position": [0.3, 0.4, 0.5], "components": [
                {"type": "RayGunTrigger"},
                {"type": "RayGun", "fields": {"m_shotPrefab": "tests/shot.json")" +
           (gunFields.empty() ? "" : ", " + gunFields) + "}}]}]}";
}

class RayGunScene : public PlayerScene {
  protected:
    /// Loads the player with its gun, `more` objects and a projectile template; the fire
    /// button is held unless `held` is false.
    void loadWith(const std::string& gunFields, const std::string& more,
                  const std::string& shot = shotTemplate(50, true), bool held = true) {
        test.writeAsset("tests/shot.json", shot);
        load(playerWithGun(gunFields) + (more.empty() ? "" : ", " + more));
        if (held)
            press(Key::Mouse1);
    }
    RayGun& gun() { return component<RayGun>("Gun"); }
    std::size_t count(const std::string& name) {
        std::size_t found = 0;
        for (const engine::ObjectRef& root : test->activeScene().rootObjects())
            found += root->name() == name ? 1u : 0u;
        return found;
    }
};

TEST_F(RayGunScene, FiresOnlyOnFramesStrictlyLaterThanTheTimeStamp) {
    loadWith(R"("shootRate": 0.5)", wallAt(10));
    // Frames of a quarter second end at 0.25, 0.5, 0.75, ...: the stamp falls exactly on a
    // frame, which does not fire; the one after does.
    const int ammoAfter[] = {-1, -1, -1, -2, -2, -2, -3};
    for (std::size_t frame = 0; frame < std::size(ammoAfter); ++frame) {
        SCOPED_TRACE(frame);
        test.runFrames(1, 0.25f);
        EXPECT_EQ(gun().ammo, ammoAfter[frame]);
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(RayGunScene, AtRateZeroItFiresEveryFrameAndEmptySkyStillCostsAShot) {
    loadWith("", wallAt(150));  // beyond the ray's 100 units
    test.runFrames(5);
    EXPECT_EQ(gun().ammo, -5) << "no floor, no stop";
    EXPECT_FALSE(gun().lastHit().has_value());
    EXPECT_EQ(count("Shot"), 0u);
}

TEST_F(RayGunScene, AProjectileFliesFromTheGunToThePointUnderTheScreenCentreAndBursts) {
    loadWith(R"("shootRate": 10)", wallAt(10), shotTemplate(50, true));
    test.runFrames(1);
    ASSERT_TRUE(gun().lastHit().has_value());
    EXPECT_NEAR(gun().lastHit()->point.z, 10.0f, 1e-3f);
    EXPECT_NEAR(gun().lastHit()->point.y, 1.7f, 1e-3f) << "straight ahead of the eye";
    const engine::ObjectRef shot = test->findObject("Shot");
    ASSERT_TRUE(shot.alive());
    EXPECT_NEAR(Vec3::distance(shot->position(), {0.3f, 1.4f, 0.5f}), 0.0f, 1e-4f)
        << "from the gun";
    runSeconds(0.3f);  // 9.5 units at 50 a second: there, and burst a frame later
    EXPECT_FALSE(shot.alive());
    EXPECT_EQ(count("Burst"), 1u);
    runSeconds(0.4f);
    EXPECT_EQ(count("Burst"), 0u) << "the burst clears itself";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(RayGunScene, AProjectileThatDoesNotBurstIsRemovedTwoSecondsAfterItsShot) {
    const struct {
        const char* what;
        std::string shot;
    } cases[] = {
        {"speed 0: never moves", shotTemplate(0, true)},
        {"too slow to arrive in two seconds", shotTemplate(2, true)},
        {"arrived without a burst template", shotTemplate(50, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadWith(R"("shootRate": 10)", wallAt(10), c.shot);
        test.runFrames(1);
        const engine::ObjectRef shot = test->findObject("Shot");
        ASSERT_TRUE(shot.alive());
        runSeconds(1.95f);
        EXPECT_TRUE(shot.alive());
        runSeconds(0.1f);
        EXPECT_FALSE(shot.alive());
        EXPECT_EQ(count("Burst"), 0u);
    }
}

/// A lamp of `kind` with its light source, a trigger zone around the player and a solid
/// fixture straight ahead of the eye, 6 away.
std::string lampOf(const std::string& kind) {
    return R"({"name": "Lamp", "position": [0, 1.7, 6], "components": [
        {"type": ")" + kind + R"("},
        {"type": "BoxVolume", "fields": {"trigger": true, "size": [6, 4, 16]}},
        {"type": "BoxVolume", "fields": {"size": [0.4, 0.4, 0.4]}},
        {"type": "PointLightSource"}]})";
}

TEST_F(RayGunScene, AShotLampGoesOutOneSecondLaterAndTheIndestructibleOneStays) {
    for (const char* kind : {"Light", "IndestructableLight"}) {
        SCOPED_TRACE(kind);
        const bool breaks = std::string(kind) == "Light";
        loadWith(R"("shootRate": 10)", lampOf(kind), shotTemplate(50, true), false);
        engine::ObjectRef player = test->findObject("Player");
        test.runFrames(2);
        ASSERT_EQ(player->tag(), "Player") << "lit by the lamp";
        press(Key::Mouse1);
        test.runFrames(1);
        ASSERT_TRUE(gun().lastHit().has_value());
        EXPECT_EQ(gun().lastHit()->object, test->findObject("Lamp")) << "the fixture is hit";
        runSeconds(0.9f);
        EXPECT_TRUE(test->findObject("Lamp").alive());
        runSeconds(0.2f);
        EXPECT_EQ(test->findObject("Lamp").alive(), !breaks);
        EXPECT_EQ(test->findComponents<engine::PointLightSource>().empty(), breaks);
        EXPECT_EQ(player->tag(), breaks ? "Shadow" : "Player");
        EXPECT_EQ(test.errorCount(), 0u) << test.logText();
    }
}

TEST_F(RayGunScene, AZoneWithoutAFixtureOnTheRayIsNotShot) {
    loadWith(R"("shootRate": 10)", wallAt(10) + R"(, {"name": "Glow", "position": [0, 1.7, 5],
        "components": [{"type": "Light"},
                       {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}}]})");
    test.runFrames(1);
    ASSERT_TRUE(gun().lastHit().has_value());
    EXPECT_EQ(gun().lastHit()->object, test->findObject("Wall")) << "the ray passes the zone";
    runSeconds(1.5f);
    EXPECT_TRUE(test->findObject("Glow").alive());
}

TEST_F(RayGunScene, TheButtonFiresOnlyAGunInThePlayersHand) {
    loadWith(R"("shootRate": 0.1)",
             wallAt(10) + R"(, {"name": "Table", "components": [{"type": "RayGunTrigger"},
                 {"type": "RayGun", "fields": {"m_shotPrefab": "tests/shot.json"}}]})",
             shotTemplate(50, true), false);
    RayGun& onTable = component<RayGun>("Table");
    test.runFrames(3);
    EXPECT_EQ(gun().ammo, 0) << "not fired without the button";
    press(Key::Mouse1);
    runSeconds(0.25f);
    release(Key::Mouse1);
    const int fired = -gun().ammo;
    EXPECT_GE(fired, 2);
    EXPECT_LE(fired, 3);
    runSeconds(0.5f);
    EXPECT_EQ(gun().ammo, -fired) << "released: no more";
    EXPECT_EQ(onTable.ammo, 0) << "a gun lying about does not fire";
}

}  // namespace
}  // namespace player::testing
