/*
 * Checks how bodies behave in a running physics world: falling, resting, being pushed, changing
 * kind, locking rotation, rubbing and being removed. The usual course is to create a body with a
 * volume, change it through its handle, advance the world by a count of 0.02 s steps, then compare
 * the pose or velocity read back with a value worked out by hand. Step counts therefore stand for
 * time, and the expected numbers depend on both the step length and the shape sizes. Results that
 * simulation only approximates get a tolerance, while bodies that nothing should move are compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

// GoogleTest builds a new fixture object for each test, so bodies and gravity set on its members
// do not carry over from one test to the next.
class Bodies : public PhysicsFixture {};

TEST_F(Bodies, AFallingBoxLandsOnTheFloorAndRests) {
    floor();
    const Made crate = make(BodyKind::Dynamic, {0, 5, 0}, box({0.5f, 0.5f, 0.5f}));
    steps(25);  // 0.5 s: free fall of 1.2 m
    // The formula gives 5 - 1.226 = 3.774. Advancing velocity before position in 0.02 s steps
    // falls about 0.049 m further, which the 0.1 tolerance has to cover.
    EXPECT_NEAR(positionOf(crate.body).y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    steps(150);
    // The centre rests one half extent, 0.5, above the floor's top at y = 0.
    EXPECT_NEAR(positionOf(crate.body).y, 0.5f, 0.02f) << "resting on the top face";
    EXPECT_NEAR(world.linearVelocity(crate.body)->y, 0.0f, 0.05f);
}

TEST_F(Bodies, KinematicBodiesDoNotFallUntilSwitchedDynamic) {
    floor();
    // A ragdoll part: kinematic while the agent lives, dynamic once it dies.
    const Made part = make(BodyKind::Kinematic, {0, 3, 0}, box({0.2f, 0.2f, 0.2f}));
    steps(50);
    // Exact equality holds because nothing integrates a kinematic body: a second of gravity must
    // leave its height untouched.
    EXPECT_EQ(positionOf(part.body).y, 3.0f);

    ASSERT_TRUE(world.setBodyKind(part.body, BodyKind::Dynamic).ok());
    // The fall of 2.8 m takes about 0.76 s, so 2 s leave time to land and settle.
    steps(100);
    EXPECT_NEAR(positionOf(part.body).y, 0.2f, 0.02f) << "fell and landed on the floor";

    ASSERT_TRUE(world.setBodyKind(part.body, BodyKind::Kinematic).ok());
    ASSERT_TRUE(world.setBodyPose(part.body, {{0, 2, 0}, {}}));
    steps(20);
    EXPECT_EQ(positionOf(part.body).y, 2.0f) << "kinematic again: held where its owner put it";
}

TEST_F(Bodies, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    const Made floating = make(BodyKind::Dynamic, {0, 0, 0}, sphere(0.5f));
    const Made falling = make(BodyKind::Dynamic, {5, 0, 0}, sphere(0.5f));
    ASSERT_TRUE(world.setBodyUsesGravity(floating.body, false));
    steps(50);
    EXPECT_EQ(positionOf(floating.body).y, 0.0f);
    // One second of free fall is about 4.9 m, so -4 proves gravity acted without depending on the
    // exact integration.
    EXPECT_LT(positionOf(falling.body).y, -4.0f);

    world.setGravity({0, 0, 0});
    const float before = positionOf(falling.body).y;
    // Zero gravity stops the acceleration but keeps the speed already gained, so the velocity has
    // to be cleared before the body can be expected to stand still.
    ASSERT_TRUE(world.setLinearVelocity(falling.body, {0, 0, 0}));
    steps(10);
    EXPECT_EQ(positionOf(falling.body).y, before);
    // The body is switched back on while world gravity is still zero, so the rise checked below
    // can only come from the later setGravity reaching it. In 0.2 s at 9.81 m/s² that is about 0.2
    // m.
    ASSERT_TRUE(world.setBodyUsesGravity(floating.body, true));
    world.setGravity({0, 9.81f, 0});
    steps(10);
    EXPECT_GT(positionOf(floating.body).y, 0.1f) << "follows the new gravity once switched back on";
}

TEST_F(Bodies, VelocityImpulseAndForce) {
    world.setGravity({0, 0, 0});
    const Made ball = make(BodyKind::Dynamic, {0, 0, 0}, sphere(0.5f));
    ASSERT_TRUE(world.setLinearVelocity(ball.body, {2, 0, 0}));
    steps(50);  // 1 s
    EXPECT_NEAR(positionOf(ball.body).x, 2.0f, 1e-3f);

    // 1 kg: an impulse of 3 N·s through the centre adds 3 m/s.
    ASSERT_TRUE(world.applyImpulse(ball.body, {0, 3, 0}, positionOf(ball.body)));
    // Read without a step in between: an impulse changes the velocity at once, whereas the force
    // below shows only after the world has advanced.
    EXPECT_NEAR(world.linearVelocity(ball.body)->y, 3.0f, 1e-4f);
    // A force of 50 N for one 0.02 s step adds 1 m/s.
    ASSERT_TRUE(world.applyForce(ball.body, {0, 0, 50}, positionOf(ball.body)));
    steps(1);
    EXPECT_NEAR(world.linearVelocity(ball.body)->z, 1.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(world.linearVelocity(ball.body)->z, 1.0f, 1e-4f) << "a force lasts one step";

    // Off-centre impulse spins it.
    ASSERT_TRUE(world.applyImpulse(ball.body, {0, 0, 1}, positionOf(ball.body) + Vec3{0.5f, 0, 0}));
    // The lever arm of 0.5 m along x and 1 N·s along z give an angular impulse of 0.5 about y. A 1
    // kg sphere of radius 0.5 has an inertia of 0.1, so the spin is near 5 rad/s, far above the
    // limit.
    EXPECT_GT(Vec3(world.angularVelocity(ball.body).value()).length(), 0.1f);

    const Made wall = make(BodyKind::Static, {9, 0, 0}, box({1, 1, 1}));
    EXPECT_FALSE(world.setLinearVelocity(wall.body, {1, 0, 0})) << "only dynamic bodies are pushed";
}

// A kinematic body's velocity is what its owner moved it by over the last step, whether it
// is read by a caller, carried on by the body turned dynamic, or pushed with by the solver.
TEST_F(Bodies, AKinematicBodyMovesWithTheVelocityOfItsLastStep) {
    world.setGravity({0, 0, 0});
    const Made mover = make(BodyKind::Kinematic, {0, 0, 0}, box({0.2f, 0.2f, 0.2f}));
    // 0.1 m and 1 degree about y per 0.02 s step: 5 m/s and 0.8727 rad/s.
    for (int i = 1; i <= 10; ++i) {
        // Serves both as the step number and as the angle in degrees, so position and rotation
        // advance evenly and the last step's velocity equals that of the steps before.
        const float turn = static_cast<float>(i);
        ASSERT_TRUE(world.setBodyPose(mover.body, {{0.1f * turn, 0, 0},
                                                   Rotation::fromEuler({0, turn, 0})}));
        steps(1);
    }
    EXPECT_NEAR(world.linearVelocity(mover.body)->x, 5.0f, 1e-3f);
    EXPECT_NEAR(world.angularVelocity(mover.body)->y, 0.8727f, 1e-3f);
    // No new pose is given before this step, so the distance moved is zero and the velocity must
    // drop with it instead of keeping the old 5 m/s.
    steps(1);
    EXPECT_NEAR(world.linearVelocity(mover.body)->x, 0.0f, 1e-3f) << "it stood still this step";

    // The loop ended at x = 1.0 and 10 degrees. Moving to 1.1 with the same angle gives 5 m/s and
    // no spin, so one second as a dynamic body ends at 1.1 + 5 = 6.1.
    ASSERT_TRUE(world.setBodyPose(mover.body, {{1.1f, 0, 0}, Rotation::fromEuler({0, 10, 0})}));
    steps(1);
    ASSERT_TRUE(world.setBodyKind(mover.body, BodyKind::Dynamic).ok());
    steps(50);  // 1 s
    EXPECT_NEAR(positionOf(mover.body).x, 6.1f, 1e-2f) << "turned dynamic, it carries on";
}

TEST_F(Bodies, AMovingKinematicBodyPushesWhatItMeetsAtItsOwnSpeed) {
    world.setGravity({0, 0, 0});
    const Made paddle = make(BodyKind::Kinematic, {-2, 0, 0}, box({0.2f, 1, 1}));
    const Made crate = make(BodyKind::Dynamic, {0, 0, 0}, box({0.5f, 0.5f, 0.5f}));
    // 3 m/s along x: the paddle reaches the crate after some 0.4 s.
    for (int i = 1; i <= 50; ++i) {
        // The faces meet when the centres are 0.2 + 0.5 = 0.7 apart, with the paddle at x = -0.7.
        // That is 1.3 m of travel, reached in the 22nd step of 0.06 m.
        ASSERT_TRUE(world.setBodyPose(paddle.body, {{-2 + 0.06f * static_cast<float>(i), 0, 0}, {}}));
        steps(1);
    }
    EXPECT_NEAR(world.linearVelocity(crate.body)->x, 3.0f, 0.3f);
    // Touching centres are 0.7 apart. The limit of 0.6 allows slight overlap but fails if the
    // paddle passed into or through the crate.
    EXPECT_GT(positionOf(crate.body).x, positionOf(paddle.body).x + 0.6f) << "ahead of it";
}

TEST_F(Bodies, ARotationLockedBodyStaysUprightWhenPushedOffCentre) {
    floor();
    // Two standing posts knocked at the head: the free one topples, the locked one slides.
    const Made free = make(BodyKind::Dynamic, {0, 1, 0}, box({0.3f, 1.0f, 0.3f}));
    const Made locked = make(BodyKind::Dynamic, {5, 1, 0}, box({0.3f, 1.0f, 0.3f}));
    ASSERT_TRUE(world.setBodyRotationLocked(locked.body, true));
    EXPECT_EQ(world.bodyRotationLocked(locked.body), true);
    for (const Made& post : {free, locked}) {
        const Vec3 at = positionOf(post.body);
        // The point lies 0.9 above the centre, just below the top at 1.0, so the same impulse both
        // pushes and tips the post.
        ASSERT_TRUE(world.applyImpulse(post.body, {4, 0, 0}, at + Vec3{0, 0.9f, 0}));
    }
    steps(100);
    // A post 0.3 by 1.0 in half extents tips over its edge beyond about 17 degrees, so more than
    // 45 means it really fell rather than rocked.
    EXPECT_GT(Rotation::angleBetween(world.bodyPose(free.body)->rotation, {}), 45.0f);
    EXPECT_LT(Rotation::angleBetween(world.bodyPose(locked.body)->rotation, {}), 0.01f);
    EXPECT_GT(positionOf(locked.body).x, 5.5f) << "it still moves";

    // Unlocking has to give the body back its ability to turn: the next off-centre impulse must
    // topple the post that just slid upright.
    ASSERT_TRUE(world.setBodyRotationLocked(locked.body, false));
    ASSERT_TRUE(
        world.applyImpulse(locked.body, {6, 0, 0}, positionOf(locked.body) + Vec3{0, 0.9f, 0}));
    steps(100);
    EXPECT_GT(Rotation::angleBetween(world.bodyPose(locked.body)->rotation, {}), 45.0f);
}

TEST_F(Bodies, AFrictionlessBodySlidesOnWhereARubbingOneStops) {
    floor();
    const Made rubbing = make(BodyKind::Dynamic, {0, 0.5f, 0}, box({0.5f, 0.5f, 0.5f}));
    const Made sliding = make(BodyKind::Dynamic, {0, 0.5f, 5}, box({0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(world.setBodyFriction(sliding.body, 0.0f));
    EXPECT_EQ(world.bodyFriction(sliding.body), 0.0f);
    EXPECT_FALSE(world.setBodyFriction(sliding.body, -1.0f));
    // Lets both crates settle into contact with the floor before they get their speed.
    steps(10);
    for (const Made& crate : {rubbing, sliding})
        ASSERT_TRUE(world.setLinearVelocity(crate.body, {3, 0, 0}));
    // Stopping from 3 m/s within these 2 s takes a friction coefficient of at least about 0.15.
    // The frictionless crate covers some 6 m meanwhile.
    steps(100);
    EXPECT_LT(world.linearVelocity(rubbing.body)->x, 0.05f);
    EXPECT_NEAR(world.linearVelocity(sliding.body)->x, 3.0f, 0.05f);
}

TEST_F(Bodies, PoseOfABodyWhoseVolumeIsOffsetFromItsOrigin) {
    // The owner's origin is at a hip; the box hangs 1 m below it. The pose read back is
    // the owner's, however the body's centre of mass lies.
    floor();
    VolumeDesc leg = box({0.2f, 0.5f, 0.2f});
    leg.offset.position = {0, -1, 0};
    BodyDesc desc;
    desc.kind = BodyKind::Dynamic;
    desc.pose = {{0, 3, 0}, Rotation::angleAxis(0, Vec3::up())};
    const BodyHandle body = world.createBody(desc).value();
    ASSERT_TRUE(world.addVolume(body, leg).ok());
    EXPECT_NEAR(positionOf(body).y, 3.0f, 1e-5f) << "adding the volume leaves the pose alone";
    // The box starts with its bottom at 3 - 1.5 = 1.5, so it drops 1.5 m before it rests.
    steps(150);
    // The box's bottom is 1.5 below the origin and rests on the floor.
    EXPECT_NEAR(positionOf(body).y, 1.5f, 0.03f);
}

TEST_F(Bodies, RefusedDescriptionsAndStaleHandles) {
    BodyDesc noMass;
    noMass.mass = 0.0f;
    EXPECT_FALSE(world.createBody(noMass).ok());
    BodyDesc damping;
    damping.linearDamping = 2.0f;
    EXPECT_FALSE(world.createBody(damping).ok());

    const BodyHandle body = world.createBody({}).value();
    struct Case {
        const char* what;
        VolumeDesc desc;
        const char* messagePart;
    };
    VolumeDesc badLayer = box({1, 1, 1});
    // One past the highest layer allowed, 31.
    badLayer.layer = 32;
    VolumeDesc meshTrigger;
    // The triangle itself is valid, so the trigger flag is the only ground for refusal. The same
    // mesh is accepted further down without it.
    meshTrigger.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    meshTrigger.isTrigger = true;
    VolumeDesc badIndex;
    // Two vertices allow indices 0 and 1. The entry at position 2 holds 2, which is why the
    // expected message names that number twice.
    badIndex.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}};
    VolumeDesc flatBox = box({1, 0, 1});
    VolumeDesc capsule;
    capsule.shape = CapsuleShape{-1.0f, 2.0f};
    const Case cases[] = {
        {"layer", badLayer, "layer must lie in 0..31"},
        {"mesh trigger", meshTrigger, "trigger volume must be"},
        {"mesh index", badIndex, "index 2 is 2 but there are only 2 vertices"},
        {"flat box", flatBox, "half extents above 0"},
        {"capsule radius", capsule, "radius above 0"},
    };
    for (const Case& c : cases) {
        const auto added = world.addVolume(body, c.desc);
        // Must stop the test here, since the error text read next exists only for a failed result.
        ASSERT_FALSE(added.ok()) << c.what;
        EXPECT_NE(added.error().find(c.messagePart), std::string::npos)
            << c.what << ": " << added.error();
    }

    VolumeDesc mesh;
    mesh.shape = TriangleMeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}};
    ASSERT_TRUE(world.addVolume(body, mesh).ok());
    EXPECT_FALSE(world.setBodyKind(body, BodyKind::Dynamic).ok()) << "a mesh never simulates";

    ASSERT_TRUE(world.removeBody(body));
    EXPECT_FALSE(world.isValid(body));
    EXPECT_FALSE(world.removeBody(body));
    EXPECT_FALSE(world.bodyPose(body).has_value());
    EXPECT_FALSE(world.setBodyPose(body, {}));
    EXPECT_FALSE(world.addVolume(body, box({1, 1, 1})).ok());
    EXPECT_FALSE(world.bodyPose(BodyHandle{}).has_value()) << "null handle";

    // The freed slot is reused under a new generation: the old handle stays stale.
    const BodyHandle reused = world.createBody({}).value();
    // The same index shows that the old handle is refused for its generation, not because its slot
    // is empty or out of range.
    EXPECT_EQ(reused.index, body.index);
    EXPECT_NE(reused, body);
    EXPECT_FALSE(world.isValid(body));
}

TEST_F(Bodies, RemovingTheFloorWakesWhatRestsOnIt) {
    const Made ground = floor();
    const Made crate = make(BodyKind::Dynamic, {0, 0.5f, 0}, box({0.5f, 0.5f, 0.5f}));
    steps(200);  // long enough to fall asleep
    ASSERT_TRUE(world.removeBody(ground.body));
    steps(25);
    // Half a second of free fall takes the crate from 0.5 to about -0.7. If it slept on without
    // its support it would still be at 0.5.
    EXPECT_LT(positionOf(crate.body).y, -0.5f);
}

// Bodies that were dynamic and are static or kinematic now stand outside every group of
// bodies that move and rest together; what falls onto them lands, rests and wakes as usual.
TEST_F(Bodies, ABodyThatStoppedFallingCarriesWhatLandsOnIt) {
    for (const BodyKind kind : {BodyKind::Static, BodyKind::Kinematic}) {
        SCOPED_TRACE(kind == BodyKind::Static ? "static" : "kinematic");
        // Each kind gets its own world, so the crate left over from the first round cannot touch
        // the second.
        PhysicsWorld fresh;
        BodyDesc desc;
        desc.kind = BodyKind::Dynamic;
        desc.pose.position = {0, 0.5f, 0};
        const BodyHandle base = fresh.createBody(desc).value();
        ASSERT_TRUE(fresh.addVolume(base, box({2, 0.5f, 2})).ok());
        // There is no floor here. Without this the base would fall during the first steps and its
        // top would no longer be at y = 1.0.
        fresh.setBodyUsesGravity(base, false);
        for (int i = 0; i < 5; ++i)
            fresh.step(kStep);  // moving with others for a while first
        ASSERT_TRUE(fresh.setBodyKind(base, kind).ok());
        // Only the position changes: the description still says dynamic, so the crate falls. It
        // comes to rest at 1.0 + 0.5 = 1.5.
        desc.pose.position = {0, 3, 0};
        const BodyHandle crate = fresh.createBody(desc).value();
        ASSERT_TRUE(fresh.addVolume(crate, box({0.5f, 0.5f, 0.5f})).ok());
        for (int i = 0; i < 200; ++i)
            fresh.step(kStep);
        EXPECT_NEAR(fresh.bodyPose(crate)->position.y, 1.5f, 0.02f) << "resting on the base";
        // Compared exactly, because neither the landing nor the resting weight may shift a base
        // that is no longer dynamic.
        EXPECT_EQ(fresh.bodyPose(base)->position.y, 0.5f);
        ASSERT_TRUE(fresh.removeBody(base));
        for (int i = 0; i < 25; ++i)
            fresh.step(kStep);
        // In 0.5 s the crate falls about 1.2 m from 1.5, well past this limit, while one still
        // asleep would not have moved.
        EXPECT_LT(fresh.bodyPose(crate)->position.y, 1.0f) << "woken when its support went";
    }
}

}  // namespace
}  // namespace engine::testing
