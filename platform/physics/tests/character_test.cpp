/*
 * Moves a character about in a PhysicsWorld and checks where its feet end up on floors, in jumps,
 * against walls, steps, ramps and beams, and which triggers report it. SetUp leaves one character
 * settled on a floor with its top at y = 0, and most tests place, resize or walk it from there.
 * moveCharacter applies a displacement at once and does the blocking and sliding, while
 * world.step() does the falling and brings the trigger events, so walk() calls the two in turn.
 * Expected positions follow from the capsule's radius of 0.5 and the faces of the boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

// A character (radius 0.5, height 2, step height 0.3) standing at the origin of a floor.
class Character : public PhysicsFixture {
  protected:
    void SetUp() override {
        floor();
        CharacterDesc desc;
        desc.userData = 77;
        const auto made = world.createCharacter(desc);
        ASSERT_TRUE(made.ok()) << made.error();
        character = made.value();
        steps(5);  // settle onto the floor
    }

    Vec3 feet() const { return world.characterFeet(character).value(); }

    // Walks `count` fixed steps at `velocity` (unit: m/s), as a first-person controller would.
    CharacterMoveResult walk(Vec3 velocity, int count) {
        CharacterMoveResult last;
        for (int i = 0; i < count; ++i) {
            // moveCharacter wants a displacement, not a speed: 5 m/s becomes 0.1 m per 0.02 s
            // step, so 50 steps ask for 5 m.
            last = world.moveCharacter(character, velocity * kStep).value();
            world.step(kStep);
        }
        return last;
    }

    // `x` is where the near face stands, whatever the thickness, since the centre lies half a
    // thickness behind it. The wall reaches from y = 0 to 3 and 10 m to either side along z.
    Made wallAt(float x, float halfThickness = 0.25f) {
        return make(BodyKind::Static, {x + halfThickness, 1.5f, 0}, box({halfThickness, 1.5f, 10}));
    }

    CharacterHandle character;
};

TEST_F(Character, StandsOnTheFloorAndIsGrounded) {
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(world.characterGrounded(character).value());
    steps(100);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f) << "does not sink or jitter";
    EXPECT_TRUE(world.characterGrounded(character).value());
}

TEST_F(Character, FallsJumpsAndLands) {
    ASSERT_TRUE(world.setCharacterFeet(character, {0, 3, 0}));
    EXPECT_FALSE(world.characterGrounded(character).value());
    steps(10);
    EXPECT_LT(feet().y, 3.0f);
    steps(60);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(world.characterGrounded(character).value());

    ASSERT_TRUE(world.setCharacterVerticalSpeed(character, 5.0f));
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        highest = std::max(highest, feet().y);
    }
    // The peak of a throw is v²/2g, here 25 / 19.62 = 1.27 m. The flight lasts about 1.02 s, or 51
    // steps, so the 100 steps above also cover the landing.
    EXPECT_NEAR(highest, 5.0f * 5.0f / (2.0f * 9.81f), 0.1f);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(world.characterGrounded(character).value());
}

TEST_F(Character, WallsBlockAndSlideAtAnySpeed) {
    wallAt(2.0f);  // its face at x = 2
    const CharacterMoveResult result = walk({5, 0, 0}, 50);
    EXPECT_TRUE(result.hitSides);
    EXPECT_NEAR(feet().x, 1.5f, 0.02f) << "stopped with the capsule against the face";

    // Pushing diagonally into it slides along it at the speed along the wall.
    const float zBefore = feet().z;
    walk({5, 0, 3}, 50);
    EXPECT_NEAR(feet().x, 1.5f, 0.02f);
    EXPECT_NEAR(feet().z - zBefore, 3.0f, 0.1f);

    struct Case {
        const char* what;
        float halfThickness;
        Vec3 displacement;
    };
    const Case cases[] = {
        {"one huge move", 0.25f, {500, 0, 0}},
        {"a thin wall", 0.01f, {50, 0, 0}},
        {"a huge diagonal move", 0.25f, {30, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world without a floor, hence no gravity for the mover. The face stands at x = 3 for
        // either thickness, so the feet should stop just short of 3 - 0.5 = 2.5.
        PhysicsWorld fresh;
        BodyDesc wallDesc;
        wallDesc.pose.position = {3 + c.halfThickness, 1.5f, 0};
        const BodyHandle wall = fresh.createBody(wallDesc).value();
        VolumeDesc slab;
        // 100 m long: Bullet's sweeps lose precision against shapes kilometres in size.
        slab.shape = BoxShape{{c.halfThickness, 1.5f, 50}};
        ASSERT_TRUE(fresh.addVolume(wall, slab).ok());
        CharacterDesc desc;
        desc.useGravity = false;
        const CharacterHandle mover = fresh.createCharacter(desc).value();
        // One call with no step after it: the whole displacement has to be checked here, so that a
        // move of 50 m can't jump over a wall 0.02 thick. The diagonal move may slide 30 m along z
        // and is still within the slab's 50.
        fresh.moveCharacter(mover, c.displacement);
        EXPECT_LT(fresh.characterFeet(mover)->x, 2.5f);
        EXPECT_GT(fresh.characterFeet(mover)->x, 2.4f);
    }
}

TEST_F(Character, ABodyPressingItAgainstAThinWallDoesNotPushItThrough) {
    // A wall 0.2 thick whose face stands 0.1 beyond the capsule; a box (an agent's body)
    // walked into the capsule from the other side and on into the wall, as a script moves it.
    wallAt(0.6f, 0.1f);
    for (const BodyKind kind : {BodyKind::Kinematic, BodyKind::Static}) {
        SCOPED_TRACE(kind == BodyKind::Kinematic ? "kinematic" : "static");
        ASSERT_TRUE(world.setCharacterFeet(character, {0, 0, 0}));
        steps(3);
        const Made pusher = make(kind, {-2, 1, 0}, box({0.3f, 0.9f, 0.3f}));
        // Moves 0.05 per step, or 2.5 m/s. The box touches the capsule at x = -0.8 and ends up
        // beyond the wall's near face, so the two can't stay apart and the character is squeezed
        // for many steps.
        for (float x = -2.0f; x < 1.0f; x += 0.05f) {
            ASSERT_TRUE(world.setBodyPose(pusher.body, {{x, 1, 0}, Rotation{}}));
            world.step(kStep);
            ASSERT_LT(feet().x, 0.1f + 0.02f) << "with the pusher at " << x;
        }
        EXPECT_NEAR(feet().y, 0.0f, 0.02f);
        ASSERT_TRUE(world.removeBody(pusher.body));
    }
}

TEST_F(Character, ClimbsSmallStepsButNotTallOnes) {
    struct Case {
        const char* what;
        float stepTop;
        bool climbs;
    };
    const Case cases[] = {
        {"low step", 0.2f, true},
        {"at the step height", 0.3f, true},
        {"just above the step height", 0.4f, false},
        {"a knee-high ledge", 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Half the height as both centre and half extent rests the box on the floor. It spans x =
        // 2 to 4, and the walk of 60 * 0.06 = 3.6 m ends on top of it, not beyond.
        const Made step =
            make(BodyKind::Static, {3, c.stepTop * 0.5f, 0}, box({1, c.stepTop * 0.5f, 5}));
        ASSERT_TRUE(world.setCharacterFeet(character, {0, 0, 0}));
        steps(3);
        walk({3, 0, 0}, 60);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.stepTop, 0.03f);
            EXPECT_GT(feet().x, 2.5f);
        } else {
            EXPECT_NEAR(feet().y, 0.0f, 0.03f);
            EXPECT_NEAR(feet().x, 1.5f, 0.03f);
        }
        ASSERT_TRUE(world.removeBody(step.body));
    }
}

TEST_F(Character, WalksUpAGentleRampAndFollowsItDown) {
    // A 20 degree ramp rising along +x from x = 1.
    VolumeDesc ramp;
    ramp.shape = TriangleMeshShape{{{1, 0, -5}, {1, 0, 5}, {11, 3.64f, 5}, {11, 3.64f, -5}},
                                   {0, 1, 2, 0, 2, 3}};
    make(BodyKind::Static, {0, 0, 0}, ramp);
    walk({3, 0, 0}, 80);  // 4.8 m
    // The slope is 3.64 / 10 = 0.364, the tangent of 20 degrees. The round bottom touches the ramp
    // beside its lowest point, so the feet hover about 0.5 * (1 / cos 20° - 1) = 0.03 above it,
    // which the tolerance of 0.05 takes in.
    EXPECT_NEAR(feet().y, (feet().x - 1.0f) * 0.364f, 0.05f);
    EXPECT_TRUE(world.characterGrounded(character).value());
    walk({-3, 0, 0}, 40);
    EXPECT_TRUE(world.characterGrounded(character).value()) << "stays on the ramp going down";
    EXPECT_NEAR(feet().y, (feet().x - 1.0f) * 0.364f, 0.05f);
}

TEST_F(Character, HeightChangesResizeTheCapsuleAboutTheFeet) {
    const VolumeHandle capsule = world.characterVolume(character).value();
    // Height of the first thing met straight down at x = z = 0: the capsule's top for as long as
    // the character stands at the origin.
    const auto topAt = [&] { return world.castRay({0, 5, 0}, {0, -1, 0})->point.y; };
    EXPECT_NEAR(topAt(), 2.0f, 0.01f);
    EXPECT_EQ(world.castRay({0, 5, 0}, {0, -1, 0})->volume, capsule);

    ASSERT_TRUE(world.setCharacterHeight(character, 1.2f));
    EXPECT_EQ(world.characterHeight(character), 1.2f);
    EXPECT_NEAR(topAt(), 1.2f, 0.01f);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);
    // Shorter than its width: a ball of the radius; the height reads back as set.
    ASSERT_TRUE(world.setCharacterHeight(character, 0.01f));
    EXPECT_EQ(world.characterHeight(character), 0.01f);
    EXPECT_NEAR(topAt(), 1.0f, 0.01f);
    steps(20);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f) << "crouched on the floor, not hovering or sinking";
    EXPECT_TRUE(world.isValid(capsule)) << "the same volume, resized";
    EXPECT_FALSE(world.setCharacterHeight(character, -1.0f));

    // Crouched it fits under a beam 1.5 m up; standing it does not.
    make(BodyKind::Static, {3, 2, 0}, box({0.5f, 0.5f, 5}));
    walk({3, 0, 0}, 80);
    // The beam covers x = 2.5 to 3.5, so past 4.5 the character has come out on the far side.
    EXPECT_GT(feet().x, 4.5f);
    ASSERT_TRUE(world.setCharacterFeet(character, {0, 0, 0}));
    ASSERT_TRUE(world.setCharacterHeight(character, 2.0f));
    walk({3, 0, 0}, 80);
    EXPECT_NEAR(feet().x, 2.0f, 0.05f);
}

TEST_F(Character, ItsCapsuleAndTriggersRidingOnItMeetTheWorld) {
    const Made zone = make(BodyKind::Static, {4, 1, 0}, trigger(box({1, 1, 1})));
    const VolumeHandle capsule = world.characterVolume(character).value();
    bool entered = false;
    // Walks one step at a time because triggerEvents() holds the latest step's events only; the
    // Enter comes somewhere on the way, when the capsule's front reaches the zone's face at x = 3.
    for (int i = 0; i < 40; ++i) {
        walk({5, 0, 0}, 1);
        for (const TriggerEvent& event : world.triggerEvents()) {
            entered =
                entered || (event.phase == ContactPhase::Enter && event.trigger == zone.volume &&
                            event.other == capsule && event.otherUserData == 77u);
        }
    }
    EXPECT_TRUE(entered);

    // A trigger riding on the character's body follows it and ignores its own capsule.
    const BodyHandle own = world.volumeBody(capsule).value();
    const VolumeHandle sense = world.addVolume(own, trigger(sphere(1.5f))).value();
    EXPECT_FALSE(world.addVolume(own, sphere(1.0f)).ok()) << "no second solid volume";
    const Made crate =
        make(BodyKind::Kinematic, feet() + Vec3{0, 1, 1.2f}, box({0.2f, 0.2f, 0.2f}));
    steps(1);
    std::vector<VolumeHandle> sensed;
    for (const TriggerEvent& event : world.triggerEvents()) {
        if (event.trigger == sense)
            sensed.push_back(event.other);
    }
    // It meets the crate and the floor it stands on, not its own capsule.
    EXPECT_EQ(sensed.size(), 2u);
    EXPECT_NE(std::find(sensed.begin(), sensed.end(), crate.volume), sensed.end());
    EXPECT_EQ(std::find(sensed.begin(), sensed.end(), capsule), sensed.end());
    EXPECT_FALSE(world.removeVolume(capsule)) << "the capsule goes only with the character";
    ASSERT_TRUE(world.removeVolume(sense));
    ASSERT_TRUE(world.removeBody(crate.body));
    // Lets the events of these removals pass, so that the list checked below holds the character's
    // own leave and nothing else.
    steps(1);

    // Switched off inside the zone: it leaves, and rays pass where it stood.
    ASSERT_TRUE(world.setCharacterEnabled(character, false));
    steps(1);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    EXPECT_EQ(world.triggerEvents()[0].phase, ContactPhase::Leave);
    EXPECT_EQ(world.triggerEvents()[0].other, capsule);
    // The zone's top at y = 2 lies in the ray's way, so triggers are left out to let the ray reach
    // the place where the capsule stood.
    const auto below =
        world.castRay({feet().x, 5, 0}, {0, -1, 0}, {LayerMask::all(), TriggerHits::Ignore});
    ASSERT_TRUE(below.has_value());
    EXPECT_NE(below->volume, capsule);
}

TEST_F(Character, RefusedDescriptions) {
    struct Case {
        const char* what;
        CharacterDesc desc;
    };
    CharacterDesc radius;
    radius.radius = 0.0f;
    CharacterDesc slope;
    slope.maxSlopeDegrees = 90.0f;
    CharacterDesc step;
    step.stepHeight = -0.1f;
    // Each description differs from the defaults in one field, so that field alone is the cause of
    // the refusal. A slope limit of exactly 90 degrees is already too much.
    for (const Case& c : {Case{"radius", radius}, Case{"slope", slope}, Case{"step", step}}) {
        EXPECT_FALSE(world.createCharacter(c.desc).ok()) << c.what;
    }
    const BodyHandle body = world.volumeBody(world.characterVolume(character).value()).value();
    EXPECT_FALSE(world.removeBody(body)) << "a character's body goes only with the character";
    ASSERT_TRUE(world.removeCharacter(character));
    EXPECT_FALSE(world.isValid(body));
    EXPECT_FALSE(world.moveCharacter(character, {1, 0, 0}).has_value());
}

}  // namespace
}  // namespace engine::testing
