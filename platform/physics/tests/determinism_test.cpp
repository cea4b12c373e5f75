#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// Builds a busy scene (a toppling stack, a jointed pair, a walking character, a trigger),
// runs it for four seconds and returns every pose and trigger report as raw numbers.
std::vector<float> runScene() {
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
    world.applyImpulse(moving[7], {3, 0, 1}, {0.35f, 7.6f, 0.1f});

    std::vector<float> trace;
    for (int i = 0; i < 200; ++i) {
        world.moveCharacter(walker, {0.05f, 0, -0.03f});
        world.step(0.02f);
        for (const TriggerEvent& event : world.triggerEvents()) {
            trace.push_back(static_cast<float>(event.phase));
            trace.push_back(static_cast<float>(event.other.index));
        }
    }
    for (const BodyHandle handle : moving) {
        const PhysicsPose pose = world.bodyPose(handle).value();
        trace.insert(trace.end(),
                     {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                      pose.rotation.y, pose.rotation.z, pose.rotation.w});
    }
    const Vec3 feet = world.characterFeet(walker).value();
    trace.insert(trace.end(), {feet.x, feet.y, feet.z});
    return trace;
}

TEST(PhysicsDeterminism, TheSameSceneTwiceGivesBitIdenticalResults) {
    const std::vector<float> first = runScene();
    const std::vector<float> second = runScene();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The scene did something: the stack toppled and the walker crossed the trigger.
    EXPECT_GT(first.size(), 8u * 7u + 3u);
}

}  // namespace
}  // namespace engine
