#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/physics_world.h"

namespace engine {
namespace {

/// What one run of the busy scene left: every pose and trigger report as raw numbers, and
/// what shows that the scene did move.
struct SceneRun {
    std::vector<float> trace;
    float stackTopHeight = 0.0f;  ///< where the box that started 7.5 m up ended (unit: m)
    int walkerEnters = 0;         ///< the walker's entries into the trigger
    int walkerLeaves = 0;
};

// Builds a busy scene (a toppling stack, a jointed pair, a walking character, a trigger),
// runs it for four seconds and reports what it left.
SceneRun runScene() {
    PhysicsWorld world;
    const auto body = [&](BodyKind kind, Vec3 at, CollisionShape shape, bool isTrigger = false) {
        BodyDesc desc;
        desc.kind = kind;
        desc.pose = {at, Rotation::angleAxis(at.x * 7.0f, {0.3f, 1, 0.2f})};
        const BodyHandle handle = world.createBody(desc).value();
        VolumeDesc volume;
        volume.shape = shape;
        volume.isTrigger = isTrigger;
        world.addVolume(handle, volume);
        return handle;
    };
    body(BodyKind::Static, {0, -0.5f, 0}, BoxShape{{30, 0.5f, 30}});
    std::vector<BodyHandle> moving;
    for (int i = 0; i < 8; ++i) {
        moving.push_back(body(BodyKind::Dynamic,
                              {0.05f * static_cast<float>(i), 0.5f + static_cast<float>(i), 0},
                              BoxShape{{0.5f, 0.5f, 0.5f}}));
    }
    const BodyHandle hub = body(BodyKind::Dynamic, {4, 3, 0}, SphereShape{0.4f});
    const BodyHandle limb = body(BodyKind::Dynamic, {4, 2, 0}, CapsuleShape{0.2f, 1.2f});
    world.createConeTwistJoint({hub, limb, {4, 2.6f, 0}, {0, -1, 0}});
    moving.push_back(hub);
    moving.push_back(limb);
    body(BodyKind::Static, {2, 1, 2}, BoxShape{{1.5f, 1, 1.5f}}, true);
    const CharacterHandle walker = world.createCharacter({{-3, 0, 3}}).value();
    const VolumeHandle walkerVolume = world.characterVolume(walker).value();
    world.applyImpulse(moving[7], {3, 0, 1}, {0.35f, 7.6f, 0.1f});

    SceneRun run;
    std::vector<float>& trace = run.trace;
    for (int i = 0; i < 200; ++i) {
        world.moveCharacter(walker, {0.05f, 0, -0.03f});
        world.step(0.02f);
        for (const TriggerEvent& event : world.triggerEvents()) {
            trace.push_back(static_cast<float>(event.phase));
            trace.push_back(static_cast<float>(event.other.index));
            if (event.other == walkerVolume) {
                run.walkerEnters += event.phase == ContactPhase::Enter ? 1 : 0;
                run.walkerLeaves += event.phase == ContactPhase::Leave ? 1 : 0;
            }
        }
    }
    run.stackTopHeight = world.bodyPose(moving[7]).value().position.y;
    for (const BodyHandle handle : moving) {
        const PhysicsPose pose = world.bodyPose(handle).value();
        trace.insert(trace.end(),
                     {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                      pose.rotation.y, pose.rotation.z, pose.rotation.w});
    }
    const Vec3 feet = world.characterFeet(walker).value();
    trace.insert(trace.end(), {feet.x, feet.y, feet.z});
    return run;
}

TEST(PhysicsDeterminism, TheSameSceneTwiceGivesBitIdenticalResults) {
    const SceneRun first = runScene();
    const SceneRun second = runScene();
    ASSERT_EQ(first.trace.size(), second.trace.size());
    EXPECT_EQ(
        std::memcmp(first.trace.data(), second.trace.data(), first.trace.size() * sizeof(float)),
        0);
    // The scene did something a frozen world would not: the stack toppled, and the walker
    // (whose straight path runs through the trigger box) went in and came out again.
    EXPECT_LT(first.stackTopHeight, 4.0f);
    EXPECT_EQ(first.walkerEnters, 1);
    EXPECT_EQ(first.walkerLeaves, 1);
}

}  // namespace
}  // namespace engine
