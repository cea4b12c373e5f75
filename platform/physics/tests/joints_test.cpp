/*
 * Tests hinge and cone-twist joints by letting bodies swing and fall on them. The fixture supplies
 * a static anchor and a dynamic arm that meet at (0, 5, 0); a joint has to be made there before
 * the world is stepped, since nothing else holds the arm. widestSwing() pushes and steps, while
 * armTop() and swingDegrees() read the arm's pose to show how well the joint holds and how far it
 * lets the arm turn. The ragdoll test builds its own world and switches jointed parts from
 * kinematic to dynamic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// An arm of length 1 hanging from a fixed anchor at (0, 5, 0).
class Joints : public PhysicsFixture {
  protected:
    // The anchor's underside and the arm's top both lie at y = 5 (5.1 - 0.1 and 4.5 + 0.5), which
    // is where the tests put the joint.
    void SetUp() override {
        anchor = make(BodyKind::Static, {0, 5.1f, 0}, box({0.1f, 0.1f, 0.1f}));
        arm = make(BodyKind::Dynamic, {0, 4.5f, 0}, box({0.1f, 0.5f, 0.1f}));
    }

    // Where the arm's top end is now; the joint holds it at the anchor.
    Vec3 armTop() const {
        const PhysicsPose pose = world.bodyPose(arm.body).value();
        return pose.position + pose.rotation * Vec3{0, 0.5f, 0};
    }
    // Angle of the arm away from hanging straight down, in degrees.
    float swingDegrees() const {
        const Vec3 down = world.bodyPose(arm.body)->rotation * Vec3{0, -1, 0};
        // -down.y is the cosine of the angle: 1 when hanging, 0 when level. Rounding could take it
        // slightly past 1, where acos gives NaN, hence the clamp.
        return std::acos(std::clamp(-down.y, -1.0f, 1.0f)) * kDegreesPerRadian;
    }
    // Pushes the arm at its centre and returns the widest angle reached over two seconds.
    // A push of 3 N·s would swing it freely to about 85 degrees.
    float widestSwing(Vec3 kick) {
        world.applyImpulse(arm.body, kick, positionOf(arm.body));
        float widest = 0.0f;
        for (int i = 0; i < 100; ++i) {
            world.step(kStep);
            widest = std::max(widest, swingDegrees());
        }
        return widest;
    }

    Made anchor;
    Made arm;
};

TEST_F(Joints, AHingeHoldsTheArmAtItsAnchorAndTurnsOnlyAboutItsAxis) {
    HingeJointDesc hinge{anchor.body, arm.body, {0, 5, 0}, {0, 0, 1}};
    ASSERT_TRUE(world.createHingeJoint(hinge).ok());
    const float widest = widestSwing({3, 0, 1.5f});
    EXPECT_GT(widest, 60.0f) << "free to swing in the x-y plane";
    EXPECT_LT(Vec3::distance(armTop(), {0, 5, 0}), 0.02f);
    EXPECT_NEAR((world.bodyPose(arm.body)->rotation * Vec3{0, 0, 1}).z, 1.0f, 1e-3f)
        << "no turn off the axis";
}

TEST_F(Joints, LimitsBoundTheSwing) {
    struct Case {
        const char* what;
        bool coneTwist;
    };
    for (const Case c : {Case{"hinge", false}, Case{"cone-twist", true}}) {
        SCOPED_TRACE(c.what);
        // The first case leaves the arm tilted and moving, so its pose and both velocities are put
        // back before the next joint is made.
        world.setBodyPose(arm.body, {{0, 4.5f, 0}, {}});
        world.setLinearVelocity(arm.body, {});
        world.setAngularVelocity(arm.body, {});
        JointHandle joint;
        if (c.coneTwist) {
            ConeTwistJointDesc desc{anchor.body, arm.body, {0, 5, 0}, {0, -1, 0},
                                    25.0f,       25.0f,    10.0f};
            joint = world.createConeTwistJoint(desc).value();
        } else {
            HingeJointDesc desc{anchor.body, arm.body, {0, 5, 0}, {0, 0, 1}, true, -25.0f, 25.0f};
            joint = world.createHingeJoint(desc).value();
        }
        // A push along +x turns the arm about z, the hinge's own axis, so both joints meet a 25
        // degree limit. More than 20 shows that the joint isn't simply locked.
        const float widest = widestSwing({3, 0, 0});
        EXPECT_GT(widest, 20.0f);
        EXPECT_LT(widest, 33.0f) << "25 degrees, and at most one step of overshoot";
        EXPECT_LT(Vec3::distance(armTop(), {0, 5, 0}), 0.03f);
        ASSERT_TRUE(world.removeJoint(joint));
    }
}

TEST_F(Joints, RemovingAJointOrABodyLetsGo) {
    const JointHandle joint =
        world.createConeTwistJoint({anchor.body, arm.body, {0, 5, 0}, {0, -1, 0}}).value();
    steps(20);
    EXPECT_LT(Vec3::distance(armTop(), {0, 5, 0}), 0.02f);
    ASSERT_TRUE(world.removeJoint(joint));
    EXPECT_FALSE(world.isValid(joint));
    steps(20);
    EXPECT_LT(armTop().y, 4.5f) << "falls once released";

    const JointHandle again =
        world.createHingeJoint({anchor.body, arm.body, armTop() + Vec3{0, 0, 0}, {1, 0, 0}})
            .value();
    ASSERT_TRUE(world.removeBody(anchor.body));
    EXPECT_FALSE(world.isValid(again)) << "a joint goes with its body";
    EXPECT_FALSE(world.removeJoint(again));
}

TEST_F(Joints, RefusedJoints) {
    // In turn: one body joined to itself, an empty handle, an axis of length zero, a lower limit
    // above the upper one, and a cone-twist angle of 200 degrees. Otherwise the hinge calls use
    // bodies, points and axes that other tests here see accepted.
    EXPECT_FALSE(world.createHingeJoint({anchor.body, anchor.body, {0, 5, 0}, {0, 0, 1}}).ok());
    EXPECT_FALSE(world.createHingeJoint({anchor.body, BodyHandle{}, {0, 5, 0}, {0, 0, 1}}).ok());
    EXPECT_FALSE(world.createHingeJoint({anchor.body, arm.body, {0, 5, 0}, {0, 0, 0}}).ok());
    EXPECT_FALSE(
        world.createHingeJoint({anchor.body, arm.body, {0, 5, 0}, {0, 0, 1}, true, 10.0f, -10.0f})
            .ok());
    EXPECT_FALSE(
        world.createConeTwistJoint({anchor.body, arm.body, {0, 5, 0}, {0, 1, 0}, 200.0f}).ok());
}

TEST(Ragdoll, PartsKinematicUntilDeathThenFallTogether) {
    PhysicsWorld world;
    BodyDesc floorDesc;
    floorDesc.pose.position = {0, -0.5f, 0};
    const BodyHandle ground = world.createBody(floorDesc).value();
    VolumeDesc slab;
    slab.shape = BoxShape{{20, 0.5f, 20}};
    ASSERT_TRUE(world.addVolume(ground, slab).ok());

    // Torso with a head (cone-twist at the neck) and a lower leg on a knee hinge.
    const auto part = [&](Vec3 at, Vec3 half) {
        BodyDesc desc;
        desc.kind = BodyKind::Kinematic;
        desc.pose.position = at;
        const BodyHandle body = world.createBody(desc).value();
        VolumeDesc volume;
        volume.shape = BoxShape{half};
        // EXPECT, as gtest's ASSERT would return without a value and this lambda has to return a
        // handle.
        EXPECT_TRUE(world.addVolume(body, volume).ok());
        return body;
    };
    const BodyHandle torso = part({0, 2, 0}, {0.3f, 0.5f, 0.2f});
    const BodyHandle head = part({0, 2.75f, 0}, {0.15f, 0.15f, 0.15f});
    const BodyHandle leg = part({0, 1.05f, 0}, {0.12f, 0.45f, 0.12f});
    // Halfway in the gap between the torso's top at 2.5 and the head's underside at 2.6; the knee
    // lies where torso and leg meet at 1.5.
    const Vec3 neck{0, 2.55f, 0};
    const Vec3 knee{0, 1.5f, 0};
    ASSERT_TRUE(world.createConeTwistJoint({torso, head, neck, {0, 1, 0}, 40, 40, 20}).ok());
    ASSERT_TRUE(world.createHingeJoint({torso, leg, knee, {1, 0, 0}, true, -90, 0}).ok());

    for (int i = 0; i < 50; ++i)
        world.step(0.02f);
    // Exact equality holds since gravity and joints don't move a kinematic body; a free fall of 1
    // s would take it down by 4.9 m.
    EXPECT_EQ(world.bodyPose(torso)->position.y, 2.0f) << "kinematic while alive";

    // All parts are switched before the next step, so none falls while a neighbour still stands
    // fixed.
    for (const BodyHandle body : {torso, head, leg})
        ASSERT_TRUE(world.setBodyKind(body, BodyKind::Dynamic).ok());
    world.applyImpulse(torso, {2, 0, 1}, {0, 2.3f, 0});
    for (int i = 0; i < 200; ++i)
        world.step(0.02f);

    const auto worldPoint = [&](BodyHandle body, Vec3 at) {
        const PhysicsPose pose = world.bodyPose(body).value();
        return pose.position + pose.rotation * at;
    };
    EXPECT_LT(world.bodyPose(torso)->position.y, 0.6f) << "fell to the floor";
    // Subtracting the starting position turns the joint point into each part's own coordinates, as
    // the parts began unrotated: the neck is 0.55 above the torso's centre and 0.2 below the
    // head's. Both must still land on the same spot, within 5 cm.
    EXPECT_LT(Vec3::distance(worldPoint(torso, neck - Vec3{0, 2, 0}),
                             worldPoint(head, neck - Vec3{0, 2.75f, 0})),
              0.05f);
    EXPECT_LT(Vec3::distance(worldPoint(torso, knee - Vec3{0, 2, 0}),
                             worldPoint(leg, knee - Vec3{0, 1.05f, 0})),
              0.05f);
    for (const BodyHandle body : {torso, head, leg})
        EXPECT_GT(world.bodyPose(body)->position.y, 0.0f) << "none sank";
}

// An anchor that carries no volume that is switched on could neither be met nor move, but
// it still holds whatever falls from it; in whichever order the two were set up.
TEST_F(Joints, AnAnchorWithoutVolumesStillHoldsAFallingBody) {
    struct Case {
        const char* what;
        bool armFallsFirst;  ///< the arm is dynamic before the joint is made, else after
        float x;             ///< apart from the other cases' arms
    };
    for (const Case c : {Case{"joint made to a falling arm", true, 3.0f},
                         Case{"arm let fall after the joint was made", false, 6.0f}}) {
        SCOPED_TRACE(c.what);
        const Made bare = make(BodyKind::Kinematic, {c.x, 5.1f, 0}, box({0.1f, 0.1f, 0.1f}));
        ASSERT_TRUE(world.setVolumeEnabled(bare.volume, false));
        const Made hung = make(c.armFallsFirst ? BodyKind::Dynamic : BodyKind::Kinematic,
                               {c.x, 4.5f, 0}, box({0.1f, 0.5f, 0.1f}));
        HingeJointDesc hinge{bare.body, hung.body, {c.x, 5, 0}, {0, 0, 1}};
        ASSERT_TRUE(world.createHingeJoint(hinge).ok());
        if (!c.armFallsFirst) {
            // Here the joint was made while both bodies were kinematic and must take hold once the
            // arm may fall.
            ASSERT_TRUE(world.setBodyKind(hung.body, BodyKind::Dynamic).ok());
        }
        steps(100);
        // Without the joint, 2 s of falling would take it down by almost 20 m.
        EXPECT_NEAR(positionOf(hung.body).y, 4.5f, 0.05f) << "still hanging from the anchor";
        ASSERT_TRUE(world.setBodyKind(hung.body, BodyKind::Kinematic).ok());
        ASSERT_TRUE(world.setBodyKind(hung.body, BodyKind::Dynamic).ok());
        steps(50);
        EXPECT_NEAR(positionOf(hung.body).y, 4.5f, 0.05f) << "and again after a round trip";
    }
}

}  // namespace
}  // namespace engine::testing
