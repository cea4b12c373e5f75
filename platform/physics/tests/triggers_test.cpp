#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/tests/physics_fixture.h"

namespace engine::testing {
namespace {

// A trigger zone at the origin and a kinematic mover the test walks through it.
class Triggers : public PhysicsFixture {
  protected:
    void SetUp() override {
        VolumeDesc desc = trigger(box({1, 1, 1}));
        desc.userData = 100;
        zone = make(BodyKind::Static, {0, 0, 0}, desc);
        VolumeDesc moverDesc = sphere(0.25f);
        moverDesc.userData = 200;
        mover = make(BodyKind::Kinematic, {-5, 0, 0}, moverDesc);
    }

    void moveTo(float x) { ASSERT_TRUE(world.setBodyPose(mover.body, {{x, 0, 0}, {}})); }

    // The phases reported for (zone, mover) by one step.
    std::vector<ContactPhase> stepPhases() {
        world.step(kStep);
        std::vector<ContactPhase> phases;
        for (const TriggerEvent& event : world.triggerEvents()) {
            if (event.trigger == zone.volume && event.other == mover.volume)
                phases.push_back(event.phase);
        }
        return phases;
    }

    using P = std::vector<ContactPhase>;
    Made zone;
    Made mover;
};

TEST_F(Triggers, EnterStayEveryStepAndLeave) {
    EXPECT_EQ(stepPhases(), P{});
    moveTo(-1.1f);  // the sphere's edge pokes in
    EXPECT_EQ(stepPhases(), P{ContactPhase::Enter});
    EXPECT_EQ(stepPhases(), P{ContactPhase::Stay});
    moveTo(0.0f);
    EXPECT_EQ(stepPhases(), P{ContactPhase::Stay});
    moveTo(5.0f);
    EXPECT_EQ(stepPhases(), P{ContactPhase::Leave});
    EXPECT_EQ(stepPhases(), P{});

    moveTo(0.0f);
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    const TriggerEvent& event = world.triggerEvents()[0];
    EXPECT_EQ(event.triggerUserData, 100u);
    EXPECT_EQ(event.otherUserData, 200u);
}

TEST_F(Triggers, GoingAwayWhileInsideLeaves) {
    struct Case {
        const char* what;
        void (*goAway)(PhysicsWorld&, const Made& zone, const Made& mover);
        void (*comeBack)(PhysicsWorld&, const Made& zone, const Made& mover);
    };
    const Case cases[] = {
        {"mover's volume switched off",
         [](PhysicsWorld& w, const Made&, const Made& m) { w.setVolumeEnabled(m.volume, false); },
         [](PhysicsWorld& w, const Made&, const Made& m) { w.setVolumeEnabled(m.volume, true); }},
        {"zone switched off",
         [](PhysicsWorld& w, const Made& z, const Made&) { w.setVolumeEnabled(z.volume, false); },
         [](PhysicsWorld& w, const Made& z, const Made&) { w.setVolumeEnabled(z.volume, true); }},
        {"mover's owner deactivated",
         [](PhysicsWorld& w, const Made&, const Made& m) { w.setBodyEnabled(m.body, false); },
         [](PhysicsWorld& w, const Made&, const Made& m) { w.setBodyEnabled(m.body, true); }},
        {"mover moved to another layer the zone ignores",
         [](PhysicsWorld& w, const Made& z, const Made& m) {
             w.setVolumeCollidesWith(z.volume, LayerMask::all().without(5));
             w.setVolumeLayer(m.volume, 5);
         },
         [](PhysicsWorld& w, const Made&, const Made& m) { w.setVolumeLayer(m.volume, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(0.0f);
        stepPhases();
        ASSERT_EQ(stepPhases(), P{ContactPhase::Stay});
        c.goAway(world, zone, mover);
        EXPECT_EQ(stepPhases(), P{ContactPhase::Leave});
        EXPECT_EQ(stepPhases(), P{});
        c.comeBack(world, zone, mover);
        EXPECT_EQ(stepPhases(), P{ContactPhase::Enter});
    }
}

TEST_F(Triggers, RemovalWhileInsideLeavesWithTheUserDataOfTheGoneVolume) {
    moveTo(0.0f);
    stepPhases();
    ASSERT_TRUE(world.removeBody(mover.body));
    world.step(kStep);
    ASSERT_EQ(world.triggerEvents().size(), 1u);
    const TriggerEvent& leave = world.triggerEvents()[0];
    EXPECT_EQ(leave.phase, ContactPhase::Leave);
    EXPECT_EQ(leave.other, mover.volume);
    EXPECT_FALSE(world.isValid(leave.other));
    EXPECT_EQ(leave.otherUserData, 200u) << "still says whose volume it was";
}

TEST_F(Triggers, WhichPairsReport) {
    world.setGravity({0, 0, 0});
    moveTo(0.0f);  // the mover's sphere (radius 0.25) sits in the zone
    // A second trigger on a kinematic body, inside the zone and touching the mover.
    const Made small = make(BodyKind::Kinematic, {0.5f, 0, 0}, trigger(sphere(0.3f)));
    // A static wall through the zone, out of the small trigger's reach.
    const Made wall = make(BodyKind::Static, {0, 0, 0.5f}, box({2, 2, 0.1f}));
    // A big trigger on the mover's own body.
    const VolumeHandle big = world.addVolume(mover.body, trigger(sphere(1.0f))).value();
    const Made crate = make(BodyKind::Dynamic, {0, 0, -0.5f}, box({0.2f, 0.2f, 0.2f}));

    world.step(kStep);
    std::vector<std::pair<VolumeHandle, VolumeHandle>> pairs;
    for (const TriggerEvent& event : world.triggerEvents()) {
        EXPECT_EQ(event.phase, ContactPhase::Enter);
        pairs.emplace_back(event.trigger, event.other);
    }
    // Not reported: triggers with each other, a static zone with the static wall, the big
    // trigger with the mover's own sphere.
    std::vector<std::pair<VolumeHandle, VolumeHandle>> expected{{zone.volume, mover.volume},
                                                                {zone.volume, crate.volume},
                                                                {small.volume, mover.volume},
                                                                {big, wall.volume},
                                                                {big, crate.volume}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pairs, expected) << "reported once each, ordered by trigger then other";
}

// Whether a zone reports a volume standing in it is the layers' and masks' decision, for
// every kind of body either stands on and for the top layer too.
TEST_F(Triggers, LayersDecideWhoIsReported) {
    world.setGravity({0, 0, 0});
    struct Case {
        const char* what;
        BodyKind zoneKind;
        int zoneLayer;
        LayerMask zoneMask;
        BodyKind otherKind;
        int otherLayer;
        LayerMask otherMask;
        bool reported;
    };
    const LayerMask all = LayerMask::all();
    const Case cases[] = {
        {"top layer let in", BodyKind::Kinematic, 0, LayerMask::of(31), BodyKind::Kinematic, 31,
         all, true},
        {"layer below the top one not let in", BodyKind::Kinematic, 0, LayerMask::of(31),
         BodyKind::Kinematic, 30, all, false},
        {"zone on the top layer", BodyKind::Kinematic, 31, all, BodyKind::Static, 3,
         LayerMask::of(31), true},
        {"zone on the top layer turned away", BodyKind::Kinematic, 31, all, BodyKind::Kinematic, 2,
         all.without(31), false},
        {"static zone, kinematic volume", BodyKind::Static, 0, LayerMask::of(7),
         BodyKind::Kinematic, 7, all, true},
        {"kinematic zone, static volume", BodyKind::Kinematic, 0, LayerMask::of(7),
         BodyKind::Static, 7, all, true},
        {"dynamic volume on a layer let in", BodyKind::Static, 4, LayerMask::of(6),
         BodyKind::Dynamic, 6, all, true},
        {"dynamic volume on a layer not let in", BodyKind::Static, 4, LayerMask::of(6),
         BodyKind::Dynamic, 5, all, false},
        {"dynamic zone", BodyKind::Dynamic, 4, LayerMask::of(9), BodyKind::Kinematic, 9, all, true},
    };
    std::vector<std::pair<VolumeHandle, VolumeHandle>> made;
    float x = 100.0f;
    for (const Case& c : cases) {
        VolumeDesc zoneDesc = trigger(box({1, 1, 1}, c.zoneLayer));
        zoneDesc.collidesWith = c.zoneMask;
        VolumeDesc otherDesc = sphere(0.25f, c.otherLayer);
        otherDesc.collidesWith = c.otherMask;
        const Made zoneMade = make(c.zoneKind, {x, 0, 0}, zoneDesc);
        const Made otherMade = make(c.otherKind, {x, 0, 0}, otherDesc);
        made.emplace_back(zoneMade.volume, otherMade.volume);
        x += 100.0f;
    }
    world.step(kStep);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto reports = std::count_if(
            world.triggerEvents().begin(), world.triggerEvents().end(), [&](const TriggerEvent& e) {
                return e.trigger == made[i].first && e.other == made[i].second;
            });
        EXPECT_EQ(reports, cases[i].reported ? 1 : 0);
    }
}

// Nothing moves for a long while, then one party leaves: the zone (on a body that moves) or
// the other volume. A pair stays reported for as long as both keep still.
TEST_F(Triggers, StillPartiesStayUntilEitherMovesOut) {
    struct Case {
        const char* what;
        bool zoneMoves;
    };
    const Made movingZone = make(BodyKind::Kinematic, {20, 0, 0}, trigger(box({1, 1, 1})));
    for (const Case c :
         {Case{"the other volume moves out", false}, Case{"the zone moves out", true}}) {
        SCOPED_TRACE(c.what);
        const auto phases = [&] {
            world.step(kStep);
            P found;
            for (const TriggerEvent& event : world.triggerEvents()) {
                if (event.trigger == movingZone.volume && event.other == mover.volume)
                    found.push_back(event.phase);
            }
            return found;
        };
        ASSERT_TRUE(world.setBodyPose(movingZone.body, {{20, 0, 0}, {}}));
        moveTo(20.5f);
        EXPECT_EQ(phases(), P{ContactPhase::Enter});
        for (int i = 0; i < 150; ++i)
            ASSERT_EQ(phases(), P{ContactPhase::Stay}) << "step " << i;
        if (c.zoneMoves)
            ASSERT_TRUE(world.setBodyPose(movingZone.body, {{30, 0, 0}, {}}));
        else
            moveTo(25.0f);
        EXPECT_EQ(phases(), P{ContactPhase::Leave});
        EXPECT_EQ(phases(), P{});
    }
}

TEST_F(Triggers, ABodyThatCameToRestInsideStays) {
    floor(-1.0f);
    const Made crate = make(BodyKind::Dynamic, {0.3f, -0.5f, 0}, box({0.2f, 0.2f, 0.2f}));
    world.step(kStep);
    // Long enough for the crate to settle and fall asleep on the floor.
    for (int i = 0; i < 300; ++i) {
        world.step(kStep);
        const auto stays = std::count_if(
            world.triggerEvents().begin(), world.triggerEvents().end(), [&](const TriggerEvent& e) {
                return e.trigger == zone.volume && e.other == crate.volume &&
                       e.phase == ContactPhase::Stay;
            });
        ASSERT_EQ(stays, 1) << "step " << i;
    }
}

// A body whose only volume is off may lie outside the simulation; moved meanwhile, it is met
// where it stands when the volume comes back, by the zone and by queries alike.
TEST_F(Triggers, AVolumeSwitchedBackOnIsMetWhereItsBodyNowStands) {
    ASSERT_TRUE(world.setVolumeEnabled(mover.volume, false));
    EXPECT_EQ(stepPhases(), P{});
    moveTo(0.0f);
    EXPECT_EQ(stepPhases(), P{}) << "switched off";
    ASSERT_TRUE(world.setVolumeEnabled(mover.volume, true));
    EXPECT_EQ(stepPhases(), P{ContactPhase::Enter});
    const auto hit =
        world.castRay({0, 5, 0}, {0, -1, 0}, QueryFilter{LayerMask::all(), TriggerHits::Ignore});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->volume, mover.volume);
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
}

// A trigger volume well away from its body's origin and solid volume is met where it is,
// by the solid volumes it reports and by queries that take triggers, as its body moves.
TEST_F(Triggers, AnOffsetZoneIsMetWhereItIs) {
    const Made carrier = make(BodyKind::Kinematic, {0, 10, 0}, box({0.2f, 0.2f, 0.2f}));
    VolumeDesc desc = trigger(box({0.5f, 0.5f, 0.5f}));
    desc.offset.position = {6, 0, 0};
    const VolumeHandle far = world.addVolume(carrier.body, desc).value();
    const QueryFilter triggers{LayerMask::all(), TriggerHits::Include};
    for (const float x : {0.0f, 20.0f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(world.setBodyPose(carrier.body, {{x, 10, 0}, {}}));
        ASSERT_TRUE(world.setBodyPose(mover.body, {{x + 6.0f, 10, 0}, {}}));
        world.step(kStep);
        const auto reported = std::count_if(
            world.triggerEvents().begin(), world.triggerEvents().end(),
            [&](const TriggerEvent& e) { return e.trigger == far && e.other == mover.volume; });
        EXPECT_EQ(reported, 1);
        const auto hit = world.castRay({x + 6.0f, 20, 0.3f}, {0, -1, 0}, triggers);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->volume, far);
        EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace engine::testing
