// Agents in a walled 10 × 10 room through the real engine: chasers that reach an idle player
// stop at it instead of shoving it through the walls, and random wanderers set off wherever
// they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "enemy/enemy_agent.h"
#include "enemy/tests/enemy_fixture.h"

namespace enemy::testing {
namespace {

using engine::ObjectRef;
using engine::Vec3;

/// A static wall piece 3 high, as the level builder places them.
std::string wall(const std::string& name, Vec3 centre, Vec3 size) {
    return R"({"name": ")" + name + R"(", "layer": 5, "position": )" +
           vec(centre + Vec3{0, 1.5f, 0}) + R"(, "components": [
                {"type": "BoxVolume", "fields": {"fixedInPlace": true, "size": )" +
           vec(size) + "}}]},";
}

/// A zombie as the scenes build one: its capsule on a kinematic body, a contact zone.
std::string zombie(const std::string& name, Vec3 at, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "tag": "Zombie", "layer": 3, "position": )" + vec(at) +
           R"(, "components": [
                {"type": "AIExample", "fields": {"fpsc": "Player", )" +
           fields + R"("DamnYou": "enemy/audio/death_cry.wav",
                    "Damage": ["enemy/audio/pain_1.wav"], "HEY": ["enemy/audio/alert_1.wav"],
                    "TakeThis": ["enemy/audio/taunt.wav"],
                    "WhereAreYou": ["enemy/audio/where_are_you.wav"]}},
                {"type": "NavigationMover", "fields": {"heightAboveSurface": 1, "radius": 0.4}},
                {"type": "SoundEmitter"},
                {"type": "PhysicsBody", "fields": {"kinematic": true}},
                {"type": "CapsuleVolume", "fields": {"radius": 0.4}}],
             "children": [{"name": "Model", "components": [{"type": "AnimationController",
                 "fields": {"controller": "enemy/enemy_animation.json"}}]}]},)";
}

/// The room: floor from -5 to 5 on x and z, walls 0.2 thick outside it, `extra` objects
/// (ending in a comma), and an idle player with gravity, tagged "Shadow" so that it is seen
/// by none and hurt by none unless a test says otherwise.
class WalledRoom : public EnemyScene {
  protected:
    void load(Vec3 player, const std::string& extra) {
        const auto loaded = test.loadSceneText(
            R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "layer": 5,
             "components": [{"type": "BoxVolume", "fields": {"size": [10.4, 1, 10.4]}}]},)" +
            wall("North", {0, 0, 5.1f}, {10.4f, 3, 0.2f}) +
            wall("South", {0, 0, -5.1f}, {10.4f, 3, 0.2f}) +
            wall("East", {5.1f, 0, 0}, {0.2f, 3, 10.4f}) +
            wall("West", {-5.1f, 0, 0}, {0.2f, 3, 10.4f}) + extra +
            R"({"name": "HUD", "children": [{"name": "Bar", "components": [{"type": "UiImage"}]},
                                          {"name": "Ratio", "components": [{"type": "UiLabel"}]}]},
            {"name": "Player", "tag": "Shadow", "layer": 1, "position": )" +
            vec(player) + R"(, "components": [
                {"type": "CharacterCapsule", "fields": {"height": 1.8, "radius": 0.4}},
                {"type": "HealthBar", "fields": {"CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio"}}]}
        ]})");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        player_ = test->findObject("Player");
    }

    AIExample& agent(const char* name) {
        return test->findObject(name)->findComponent<AIExample>().get();
    }

    ObjectRef player_;
};

// An agent chasing an idle player for 60 s of fixed steps: into a corner of the room, and
// against a free-standing wall piece 0.2 thick that the player stands behind.
TEST_F(WalledRoom, AChaserStopsAtTheIdlePlayerInsteadOfShovingItThroughAWall) {
    struct Case {
        const char* what;
        Vec3 player;
        std::string extra;
    };
    const Case cases[] = {
        {"in a corner", {4.4f, 0.9f, 4.4f}, ""},
        {"behind a thin wall piece", {0, 0.9f, 0.55f}, wall("Piece", {0, 0, 0}, {1, 3, 0.2f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.player,
             c.extra + zombie("Zombie", {-3, 1, -3}, "") + zombie("Second", {3, 1, -3}, ""));
        test.runFrames(2, 0.02f);
        const Vec3 start = player_->position();
        agent("Zombie").OnAware();
        agent("Second").OnAware();
        float nearest = 100.0f;
        int leftAt = -1;  // the first frame with the player in a wall or past the piece
        for (int frame = 0; frame < 3000 && leftAt < 0; ++frame) {
            test.runFrames(1, 0.02f);
            const Vec3 at = player_->position();
            // Inside the room's walls and on its own side of the piece, capsule and all.
            if (std::fabs(at.x) > 4.61f || std::fabs(at.z) > 4.61f || at.z < 0.45f)
                leftAt = frame;
            nearest = std::min(nearest, Vec3::distance(test->findObject("Zombie")->position(), at));
        }
        EXPECT_EQ(leftAt, -1) << "the player was pushed into a wall";
        EXPECT_LT(nearest, 1.2f) << "the chaser came up to the player";
        const Vec3 moved = player_->position() - start;
        EXPECT_LT(std::hypot(moved.x, moved.z), 0.05f) << "not shoved at all";
        EXPECT_EQ(test.errorCount(), 0u) << test.logText();
    }
}

// A random wanderer near a corner draws targets up to 7 units away, many of them beyond the
// walls; it must still set off, whatever the seed.
TEST_F(WalledRoom, ARandomWandererNearACornerSetsOffOnEverySeed) {
    int stoodStill = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Arriving from a scene without a surface, as the game arrives from its menu.
        ASSERT_TRUE(test.loadSceneText(R"({"objects": []})").ok());
        test.runFrames(1);
        test->random().reseed(seed);
        load({4, 0.9f, 4}, zombie("Zombie", {-4.5f, 1, -4.5f}, R"("WanderRadius": 7, )"));
        const Vec3 start = test->findObject("Zombie")->position();
        bool moved = false;
        for (int frame = 0; frame < 600 && !moved; ++frame) {  // 20 s
            test.runFrames(1, 1.0f / 30.0f);
            moved = Vec3::distance(test->findObject("Zombie")->position(), start) > 0.5f;
        }
        stoodStill += moved ? 0 : 1;
        EXPECT_TRUE(moved);
    }
    EXPECT_EQ(stoodStill, 0);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace enemy::testing
