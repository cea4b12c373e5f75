#pragma once

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"

namespace engine::testing {

/// A fresh world per test, with shorthands for the bodies most tests need.
class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;  ///< the engine's fixed step

    /// A body at `position` carrying one volume; the handles of both.
    struct Made {
        BodyHandle body;
        VolumeHandle volume;
    };

    Made make(BodyKind kind, Vec3 position, VolumeDesc volume = {}) {
        BodyDesc desc;
        desc.kind = kind;
        desc.pose.position = position;
        const auto body = world.createBody(desc);
        EXPECT_TRUE(body.ok()) << body.error();
        const auto added = world.addVolume(body.value(), volume);
        EXPECT_TRUE(added.ok()) << added.error();
        return {body.value(), added.value()};
    }

    static VolumeDesc box(Vec3 halfExtents, int layer = 0) {
        VolumeDesc desc;
        desc.shape = BoxShape{halfExtents};
        desc.layer = layer;
        return desc;
    }
    static VolumeDesc sphere(float radius, int layer = 0) {
        VolumeDesc desc;
        desc.shape = SphereShape{radius};
        desc.layer = layer;
        return desc;
    }
    static VolumeDesc trigger(VolumeDesc desc) {
        desc.isTrigger = true;
        return desc;
    }

    /// A static floor slab whose top face is at y = `top`.
    Made floor(float top = 0.0f) {
        return make(BodyKind::Static, {0, top - 0.5f, 0}, box({50, 0.5f, 50}));
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            world.step(kStep);
    }

    Vec3 positionOf(BodyHandle body) const { return world.bodyPose(body).value().position; }

    PhysicsWorld world;
};

}  // namespace engine::testing
