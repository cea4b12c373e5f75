/*
 * Checks the physics components from the outside, in a small engine: through query hits, the
 * trigger reports objects hear and where objects stand after whole fixed steps. The fixtures build
 * their scene in SetUp and run a step, so each test starts from a settled world, changes objects
 * and steps again. Emptying a ContactLog with take makes the next expectation cover only what came
 * after it. The last tests read settings files and scene text, and give level meshes their floor
 * volumes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics/scene/floor_colliders.h"
#include "platform/physics/scene/joint_links.h"
#include "platform/physics/scene/physics_pointer_picker.h"
#include "platform/physics/scene/tests/physics_scene_fixture.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/render_components.h"

namespace engine::testing {
namespace {

using Heard = std::vector<std::string>;

// ---- Queries ---------------------------------------------------------------------------------

// Along +z from the origin: a trigger at z = 5, a wall on "Level" at z = 10, a sphere on "Enemy"
// at z = 20; behind, a box on "IgnoreRays".
class SceneQueries : public PhysicsScene {
  protected:
    // The boxes are 1 deep, so their near faces lie half a unit before their centres: the zone is
    // met at 4.5, the wall at 9.5 and the hidden box at 9.5 the other way. The enemy sphere of
    // radius 1 is met at 19.
    void SetUp() override {
        box("Zone", {0, 0, 5}, {10, 10, 1})->trigger = true;
        box("Wall", {0, 0, 10}, {10, 10, 1}, kLevelLayer);
        ObjectRef enemy = test.createObject("Enemy", {0, 0, 20});
        enemy->setLayer(kEnemyLayer);
        enemy->addComponent<SphereVolume>()->radius = 1.0f;
        box("Hidden", {0, 0, -10}, {10, 10, 1}, PhysicsLayers::kIgnoreRaysLayer);
        steps();
    }

    // A miss becomes a word, so hits and misses can be compared with the same string check.
    static std::string nameOf(const std::optional<PhysicsHit>& hit) {
        return hit ? hit->object->name() : "nothing";
    }
};

// Runs one table of queries against the same scene. Each row names the object expected and how far
// away it is met.
TEST_F(SceneQueries, EachKindHonoursLengthMasksAndTheTriggerSetting) {
    struct Case {
        const char* what;
        bool hitTriggers;
        // A plain function pointer, so the lambdas below capture nothing and are handed the
        // service instead.
        std::optional<PhysicsHit> (*query)(PhysicsService&);
        std::string expected;
        float distance;
        // Queries start at z = 0 and run along +z, so for rays and lines the contact's z equals
        // the distance and rows leave this out. Only the sweeps that hit give their own value.
        float contactZ = distance;  ///< on the surface met: a sweep's radius beyond its distance
    };
    const Case cases[] = {
        {"ray without length", false,
         [](PhysicsService& p) {
             return p.castRay({0, 0, 0}, {0, 0, 1});
         },
         "Wall", 9.5f},
        {"ray with length short of the wall", false,
         [](PhysicsService& p) {
             return p.castRay({0, 0, 0}, {0, 0, 1}, 9.0f);
         },
         "nothing", 0},
        {"ray with length past the wall", false,
         [](PhysicsService& p) {
             // Just past the wall's face at 9.5; together with the 9.0 above it brackets the
             // length limit.
             return p.castRay({0, 0, 0}, {0, 0, 1}, 9.6f);
         },
         "Wall", 9.5f},
        {"ray through a mask of enemies only", false,
         [](PhysicsService& p) {
             // The mask stands third, where the other overload takes a length, so this is the cast
             // without a limit. The wall is passed because its layer is not in the mask, and the
             // sphere is met at 20 - 1 = 19.
             return p.castRay({0, 0, 0}, {0, 0, 1}, LayerMask::of(kEnemyLayer));
         },
         "Enemy", 19.0f},
        {"ray meeting triggers", true,
         [](PhysicsService& p) {
             return p.castRay({0, 0, 0}, {0, 0, 1});
         },
         "Zone", 4.5f},
        {"ray never meets the ignore-rays layer", false,
         [](PhysicsService& p) {
             // The hidden box is straight ahead and the default mask holds all layers, so only the
             // layer's special rule can make this a miss.
             return p.castRay({0, 0, 0}, {0, 0, -1});
         },
         "nothing", 0},
        {"line short of the wall", false,
         [](PhysicsService& p) {
             return p.castLine({0, 0, 0}, {0, 0, 9});
         },
         "nothing", 0},
        {"line ending behind the wall", false,
         [](PhysicsService& p) {
             return p.castLine({0, 0, 0}, {0, 0, 12});
         },
         "Wall", 9.5f},
        {"line meeting triggers", true,
         [](PhysicsService& p) {
             return p.castLine({0, 0, 0}, {0, 0, 12});
         },
         "Zone", 4.5f},
        {"sphere sweep stops a radius short", false,
         [](PhysicsService& p) {
             // The distance is how far the sphere's centre travels: 9.5 - 0.5 = 9.0. The contact
             // point is still on the wall's face at 9.5.
             return p.sweepSphere({0, 0, 0}, 0.5f, {0, 0, 1}, 50.0f);
         },
         "Wall", 9.0f, 9.5f},
        {"sphere sweep through a mask of enemies only", false,
         [](PhysicsService& p) {
             // The centre stops at 20 - 1 - 0.5 = 18.5, while the contact lies on the enemy's
             // surface at 19.
             return p.sweepSphere({0, 0, 0}, 0.5f, {0, 0, 1}, 50.0f, LayerMask::of(kEnemyLayer));
         },
         "Enemy", 18.5f, 19.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each row, because the service is shared and a row would otherwise inherit the
        // setting of the one before.
        physics().setQueriesHitTriggers(c.hitTriggers);
        const auto hit = c.query(physics());
        ASSERT_EQ(nameOf(hit), c.expected);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit->point.z, c.contactZ, 1e-3f);
            // The normal points back against the query, out of the surface that was met.
            EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
            // Compares addresses: the volume named must belong to the very object named, not to
            // one that looks alike.
            EXPECT_EQ(&hit->volume->object(), &hit->object.get());
        }
    }
}

// The sphere reaches from z = 4.5 to 10.5, so it overlaps both the zone (4.5 to 5.5) and the wall
// (9.5 to 10.5), but not the enemy, which begins at 19.
TEST_F(SceneQueries, SphereOverlapNamesEachVolumeOnce) {
    const auto names = [&](LayerMask layers) {
        std::vector<std::string> found;
        for (const VolumeOverlap& overlap : physics().volumesInSphere({0, 0, 7.5f}, 3.0f, layers))
            found.push_back(overlap.object->name());
        // Sorted so that the test does not depend on the order in which overlaps are found.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(names(LayerMask::all()), (Heard{"Wall"}));
    physics().setQueriesHitTriggers(true);
    EXPECT_EQ(names(LayerMask::all()), (Heard{"Wall", "Zone"}));
    // The zone was made on layer 0 and the wall on the level layer, so this mask keeps the zone
    // alone.
    EXPECT_EQ(names(LayerMask::of(PhysicsLayers::kDefaultLayer)), (Heard{"Zone"}));
}

// Moving an object shows in queries after a step, while switching its volume off shows at once.
TEST_F(SceneQueries, VolumesFollowTheirObjectsAndTheirSwitch) {
    ObjectRef wall = test->findObject("Wall");
    wall->setPosition({0, 0, 15});
    steps();
    EXPECT_NEAR(physics().castRay({0, 0, 0}, {0, 0, 1})->distance, 14.5f, 1e-3f);
    wall->findComponent<BoxVolume>()->setEnabled(false);
    // No step is run before this query: the volume has already left the world, and the enemy
    // behind it is met.
    EXPECT_EQ(nameOf(physics().castRay({0, 0, 0}, {0, 0, 1})), "Enemy");
    wall->findComponent<BoxVolume>()->setEnabled(true);
    wall->setLocalScale({1, 1, 3});  // three times as deep, read at refresh
    wall->findComponent<BoxVolume>()->refresh();
    steps();
    // The wall is now 3 deep about z = 15, so its face is at 15 - 1.5 = 13.5.
    EXPECT_NEAR(physics().castRay({0, 0, 0}, {0, 0, 1})->distance, 13.5f, 1e-3f);
}

// A static body whose volumes are all fixed in place counts as fixed() and is skipped when the
// steps read placements. Only a refresh takes up the object's new position.
TEST_F(SceneQueries, AVolumeFixedInPlaceStaysWhereItWasPutUntilRefreshed) {
    ObjectRef wall = test->findObject("Wall");
    Ref<BoxVolume> volume = wall->findComponent<BoxVolume>();
    volume->fixedInPlace = true;
    volume->refresh();
    wall->setPosition({0, 0, 15});
    steps();
    // The object stands at 15, but the volume is still where it was put, about z = 10.
    EXPECT_NEAR(physics().castRay({0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-3f);
    volume->refresh();
    // No step lies between the refresh and this query, so the refresh itself moved the volume to
    // 15 - 0.5 = 14.5.
    EXPECT_NEAR(physics().castRay({0, 0, 0}, {0, 0, 1})->distance, 14.5f, 1e-3f);
    volume->fixedInPlace = false;
    volume->refresh();
    wall->setPosition({0, 0, 12});
    steps();
    // With the flag cleared and refreshed, the ordinary step moves the volume again: 12 - 0.5 =
    // 11.5.
    EXPECT_NEAR(physics().castRay({0, 0, 0}, {0, 0, 1})->distance, 11.5f, 1e-3f)
        << "followed again";
}

// Holds the picker to the rules of ray casts: it passes triggers, keeps to the length and never
// meets the ignore-rays layer.
TEST_F(SceneQueries, ThePointerPicksTheNearestVolumeAlongItsRayAsRayCastsDo) {
    PhysicsPointerPicker picker;
    const auto picked = [&](CameraRay ray, float maxDistance) {
        const std::optional<PointerHit> hit = picker.pick(test.engine(), ray, maxDistance);
        return hit ? hit->object->name() : std::string("nothing");
    };
    EXPECT_EQ(picked({{0, 0, 0}, {0, 0, 1}}, 100.0f), "Wall") << "the trigger is passed";
    EXPECT_EQ(picked({{0, 0, 0}, {0, 0, 1}}, 9.0f), "nothing");
    EXPECT_EQ(picked({{0, 0, 0}, {0, 0, -1}}, 100.0f), "nothing") << "the ignore-rays layer";

    // The camera inside the player's capsule sees past it.
    ObjectRef player = test.createObject("Player", {0, 0, 15});
    player->addComponent<CapsuleVolume>();
    steps();
    // The ray starts inside the player's volume, which it does not meet. The wall is behind it, so
    // the enemy ahead is the nearest. The ray's height of 0.5 is within the enemy's radius of 1.
    EXPECT_EQ(picked({{0, 0.5f, 15}, {0, 0, 1}}, 100.0f), "Enemy");
}

// ---- Trigger reports -----------------------------------------------------------------------

// A trigger zone at the origin and a kinematic mover walked through it; both log what they hear.
class SceneTriggers : public PhysicsScene {
  protected:
    // The zone spans -1 to 1 on each axis and the mover starts at x = -5, so the step at the end
    // leaves both logs empty. The mover has a body because two static volumes do not report each
    // other.
    void SetUp() override {
        zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->trigger = true;
        zoneLog = test.add<ContactLog>(zone->objectRef());
        mover = test.createObject("Mover", {-5, 0, 0});
        mover->addComponent<PhysicsBody>()->setKinematic(true);
        mover->addComponent<SphereVolume>()->radius = 0.25f;
        moverLog = test.add<ContactLog>(mover);
        steps();
    }

    /// Moves the mover inside and takes the enter and one stay.
    void walkIn() {
        // The first of the two steps brings the enter, the second the stay. The exact lists also
        // require that both logs were empty and the mover outside beforehand.
        mover->setPosition({0, 0, 0});
        steps(2);
        ASSERT_EQ(zoneLog->take(), (Heard{"enter Mover", "stay Mover"}));
        ASSERT_EQ(moverLog->take(), (Heard{"enter Zone", "stay Zone"}));
    }

  public:  // for the cases' functions
    // Public because the table functions take a SceneTriggers&. C++ lets a derived test class
    // reach protected members only through its own type, not through a reference to the base.
    Engine& engine() { return test.engine(); }
    Ref<BoxVolume> zone;
    Ref<ContactLog> zoneLog;
    ObjectRef mover;
    Ref<ContactLog> moverLog;
};

TEST_F(SceneTriggers, BothObjectsHearEnterStayEveryStepAndLeave) {
    walkIn();
    steps(3);
    EXPECT_EQ(zoneLog->take(), (Heard{"stay Mover", "stay Mover", "stay Mover"}));
    EXPECT_EQ(moverLog->take(), (Heard{"stay Zone", "stay Zone", "stay Zone"}));
    mover->setPosition({5, 0, 0});
    // Two steps but one leave: the second step must stay silent.
    steps(2);
    EXPECT_EQ(zoneLog->take(), (Heard{"leave Mover"}));
    EXPECT_EQ(moverLog->take(), (Heard{"leave Zone"}));
}

// Checks the contacts themselves from both sides, first with one trigger and one solid, then with
// a trigger and a solid on each object.
TEST_F(SceneTriggers, EachSideIsToldWhichVolumeIsItsOwnAndWhetherItIsTheTrigger) {
    walkIn();
    const Ref<SphereVolume> body = mover->findComponent<SphereVolume>();
    // The takes in walkIn cleared the contacts as well, so this single step leaves exactly one in
    // each log.
    steps();
    ASSERT_EQ(zoneLog->contacts.size(), 1u);
    ASSERT_EQ(moverLog->contacts.size(), 1u);
    const TriggerContact inZone = zoneLog->contacts[0];
    EXPECT_TRUE(inZone.ownIsTrigger);
    EXPECT_EQ(inZone.ownVolume, zone);
    EXPECT_EQ(inZone.otherVolume, body);
    EXPECT_EQ(inZone.other, mover);
    const TriggerContact inMover = moverLog->contacts[0];
    EXPECT_FALSE(inMover.ownIsTrigger) << "the mover's solid is inside the zone's trigger";
    EXPECT_EQ(inMover.ownVolume, body);
    EXPECT_EQ(inMover.otherVolume, zone);
    EXPECT_EQ(inMover.other, zone->objectRef());

    // Both carry a trigger and a solid: each hears of its own trigger and of the other's.
    const Ref<BoxVolume> core = zone->object().addComponent<BoxVolume>();
    // Both new volumes share their objects' centres at the origin, so all four volumes overlap
    // from the next step on.
    core->size = {0.5f, 0.5f, 0.5f};
    const Ref<SphereVolume> reach = mover->addComponent<SphereVolume>();
    reach->radius = 1.0f;
    reach->trigger = true;
    // Lets the enters of the new pairs pass. They are then thrown away, so that the step after the
    // takes holds stays only.
    steps(2);
    zoneLog->take();
    moverLog->take();
    steps();
    using Seen = std::vector<std::tuple<bool, ComponentRef, ComponentRef>>;
    const auto seen = [](const Ref<ContactLog>& log) {
        Seen result;
        for (const TriggerContact& contact : log->contacts)
            result.emplace_back(contact.ownIsTrigger, contact.ownVolume, contact.otherVolume);
        // Ordering by the flag alone is enough, as each log is expected to hold one contact with
        // false and one with true.
        std::sort(result.begin(), result.end(),
                  [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        return result;
    };
    // Two entries per side mean that only pairs of a trigger and a solid are reported: the two
    // triggers overlap as well, and so do the two solids, without a contact for either pair.
    EXPECT_EQ(seen(zoneLog), (Seen{{false, core, reach}, {true, zone, body}}));
    EXPECT_EQ(seen(moverLog), (Seen{{false, body, zone}, {true, reach, core}}));
}

TEST_F(SceneTriggers, NoReportsBetweenStepsOfALongFrameRate) {
    walkIn();
    test.runFrames(6, 1.0f / 300.0f);  // 0.02 s: one step in six frames
    // Reports belong to steps, not to frames; one per frame would give six stays here.
    EXPECT_EQ(zoneLog->take(), (Heard{"stay Mover"}));
}

// However a volume goes out of the world, the other side must hear a leave, just as if it had been
// walked out.
TEST_F(SceneTriggers, GoingAwayWhileInsideIsALeave) {
    struct Case {
        const char* what;
        void (*goAway)(SceneTriggers&);
        Heard zoneHears;
        Heard moverHears;
    };
    const Case cases[] = {
        {"mover's volume switched off",
         [](SceneTriggers& t) { t.mover->findComponent<SphereVolume>()->setEnabled(false); },
         {"leave Mover"},
         {"leave Zone"}},
        {"zone's volume switched off",
         [](SceneTriggers& t) { t.zone->setEnabled(false); },
         {"leave Mover"},
         {"leave Zone"}},
        // An inactive object hears nothing itself.
        {"mover deactivated",
         [](SceneTriggers& t) { t.mover->setActive(false); },
         {"leave Mover"},
         {}},
        {"mover's volume destroyed",
         [](SceneTriggers& t) { t.engine().destroyNow(t.mover->findComponent<SphereVolume>()); },
         {"leave Mover"},
         {"leave Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row enters afresh, which works only because the end of the loop puts the mover back
        // outside with both logs emptied.
        walkIn();
        c.goAway(*this);
        // The leave must come once, so a second step is run to catch one that is repeated.
        steps(2);
        EXPECT_EQ(zoneLog->take(), c.zoneHears);
        EXPECT_EQ(moverLog->take(), c.moverHears);
        // Back as it was, outside.
        mover->setActive(true);
        // The undoing is the same for each row, whichever of the switches that row has used.
        zone->setEnabled(true);
        mover->setPosition({-5, 0, 0});
        // Only the row that destroys the volume finds none here. The new one gets the radius from
        // SetUp.
        if (mover->findComponent<SphereVolume>().empty())
            mover->addComponent<SphereVolume>()->radius = 0.25f;
        mover->findComponent<SphereVolume>()->setEnabled(true);
        steps(2);
        // Drops whatever was heard while things were put back, as walkIn compares exact lists.
        zoneLog->take();
        moverLog->take();
    }
}

// The report is delivered after the object has gone, so its reference is no longer alive and the
// log writes "(gone)" in place of a name.
TEST_F(SceneTriggers, ADestroyedObjectLeavesAsGone) {
    walkIn();
    test->destroyNow(mover);
    steps(2);
    EXPECT_EQ(zoneLog->take(), (Heard{"leave (gone)"}));
}

// The crate covers x from 0 to 1, well inside the zone. Neither has a body component, so both are
// static and their overlap gives no enter.
TEST_F(SceneTriggers, TwoStillVolumesDoNotReportEachOther) {
    box("Crate", {0.5f, 0, 0}, {1, 1, 1});  // static, inside the static zone
    steps(2);
    EXPECT_EQ(zoneLog->take(), Heard{});
}

// ---- Bodies ----------------------------------------------------------------------------------

TEST_F(PhysicsScene, KinematicSwitchHandsTheBodyToPhysicsAndBack) {
    floor();
    ObjectRef crate = test.createObject("Crate", {0, 5, 0});
    Ref<PhysicsBody> body = crate->addComponent<PhysicsBody>();
    body->setKinematic(true);
    crate->addComponent<BoxVolume>();
    // 30 steps of 0.02 s are 0.6 s, in which a falling body would drop about 1.8 units, so a body
    // that is not held shows clearly.
    steps(30);
    EXPECT_FLOAT_EQ(crate->position().y, 5.0f) << "kinematic: stays where its object is";

    crate->setPosition({2, 5, 0});
    steps(2);  // a step standing still: no speed is left from being put there
    // Cast from above: if the body had stayed at x = 0, this ray would meet the floor instead.
    const auto below = physics().castRay({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(below);
    EXPECT_EQ(below->object, crate) << "the body follows its object";

    body->setKinematic(false);
    // 2 s is ample: the fall of 4.5 units takes a little under 1 s, and the rest lets the crate
    // settle.
    steps(100);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.02f) << "dynamic: falls and rests on the floor";
    EXPECT_NEAR(crate->position().x, 2.0f, 0.02f);

    body->setKinematic(true);
    // Kinematic again, the object leads and the body follows, so the crate must hold the height a
    // script gives it.
    crate->setPosition({0, 5, 0});
    steps(30);
    EXPECT_FLOAT_EQ(crate->position().y, 5.0f);
}

TEST_F(PhysicsScene, ARestingRagdollPartWakesWhereItsObjectStands) {
    // A kinematic part with its volume off, carried 10 units by its parent, then let go.
    floor();
    ObjectRef carrier = test.createObject("Carrier", {0, 3, 0});
    ObjectRef part = test.createObject("Part", {0, 3, 0}, carrier);
    Ref<PhysicsBody> body = part->addComponent<PhysicsBody>();
    body->setKinematic(true);
    Ref<BoxVolume> volume = part->addComponent<BoxVolume>();
    // A kinematic body without a volume that is switched on is idle(), so the steps below do not
    // follow its object.
    volume->setEnabled(false);
    steps();
    for (int i = 1; i <= 10; ++i) {
        // Moves only the parent. The part's body stays behind at x = 0 until something wakes it.
        carrier->setPosition({static_cast<float>(i), 3, 0});
        steps();
    }
    volume->setEnabled(true);
    body->setKinematic(false);
    steps(100);
    // Landing at 10 shows that the body was put where its object stands when it woke. The narrow
    // tolerance also rules out speed left over from being carried.
    EXPECT_NEAR(part->position().x, 10.0f, 0.05f);
    EXPECT_NEAR(part->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, ADynamicBodyMovedByAScriptStartsFromThere) {
    floor();
    ObjectRef ball = test.createObject("Ball", {0, 1, 0});
    ball->addComponent<PhysicsBody>();
    ball->addComponent<SphereVolume>();
    steps(50);
    // The ball is at rest by now. The placement made by the script must win over the body's own,
    // or the next step would put the object back at x = 0.
    ball->setPosition({10, 3, 0});
    steps(100);
    EXPECT_NEAR(ball->position().x, 10.0f, 0.05f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}

// The torso is kinematic and holds still, so whatever keeps the arm up has to be the hinge.
TEST_F(PhysicsScene, AHingeKeepsAChildBodyHanging) {
    floor();
    ObjectRef torso = test.createObject("Torso", {0, 3, 0});
    torso->addComponent<PhysicsBody>()->setKinematic(true);
    torso->addComponent<BoxVolume>()->size = {1, 1, 1};
    ObjectRef arm = test.createObject("Arm", {0, 2, 0}, torso);
    arm->addComponent<PhysicsBody>();
    arm->addComponent<BoxVolume>()->size = {0.2f, 1, 0.2f};
    Ref<HingeLink> hinge = arm->addComponent<HingeLink>();
    hinge->connectedBody = torso;
    // Given relative to the arm: half a unit above its centre at y = 2 is 2.5, which is also the
    // underside of the torso.
    hinge->anchor = {0, 0.5f, 0};
    steps(100);
    EXPECT_TRUE(hinge->joined());
    // Measures the distance to the anchor and not the arm's position, so an arm that swings still
    // passes while one that has come loose does not.
    EXPECT_NEAR(Vec3::distance(arm->position(), {0, 2.5f, 0}), 0.5f, 0.05f);

    hinge->setEnabled(false);
    steps(100);
    // Hanging from 2.5, the arm's centre cannot be lower than about 2, so a height below 0.5 means
    // the joint has gone.
    EXPECT_LT(arm->position().y, 0.5f) << "without the joint the arm drops to the floor";
}

// A joint that cannot be made yet stays waiting and is looked at again in later steps, and a joint
// lost with one of its bodies is made anew.
TEST_F(PhysicsScene, AJointIsMadeOnceBothBodiesAreThereAndAgainAfterOneIsRemade) {
    floor();
    ObjectRef torso = test.createObject("Torso", {0, 3, 0});
    Ref<PhysicsBody> torsoBody = torso->addComponent<PhysicsBody>();
    torsoBody->setKinematic(true);
    torso->addComponent<BoxVolume>()->size = {1, 1, 1};
    ObjectRef arm = test.createObject("Arm", {0, 2, 0}, torso);
    arm->addComponent<PhysicsBody>();
    arm->addComponent<BoxVolume>()->size = {0.2f, 1, 0.2f};
    Ref<HingeLink> hinge = arm->addComponent<HingeLink>();
    hinge->anchor = {0, 0.5f, 0};
    steps(5);
    EXPECT_FALSE(hinge->joined()) << "no connected body yet";

    // Named some steps later, then the torso's body is made again (switched off and on),
    // which takes the joint out of the world with it.
    hinge->connectedBody = torso;
    // Nothing tells the hinge that its connected body was named; the steps find it because the
    // joint was still waiting.
    steps(5);
    EXPECT_TRUE(hinge->joined());
    // Both switches happen without a step in between, so the body is replaced while the hinge
    // component stays on throughout.
    torsoBody->setEnabled(false);
    torsoBody->setEnabled(true);
    steps(100);
    EXPECT_TRUE(hinge->joined());
    // joined() alone could hide a joint to the wrong thing. The hanging centre is near 2, while an
    // arm on the floor would be at 0.5 or lower.
    EXPECT_GT(arm->position().y, 1.5f) << "the arm still hangs from the torso";
}

TEST_F(PhysicsScene, RefusedSetUpsAreOneErrorEach) {
    ObjectRef weightless = test.createObject("Weightless");
    weightless->addComponent<PhysicsBody>()->mass = 0.0f;
    ObjectRef bare = test.createObject("Bare");
    bare->addComponent<MeshVolume>();
    // More than one step, to show that a refusal is logged once and not again on each step.
    steps(3);
    EXPECT_EQ(test.errorCount("a physics body needs a mass above 0"), 1u) << test.logText();
    EXPECT_EQ(test.errorCount("a mesh volume needs a mesh holder"), 1u) << test.logText();
}

// ---- Character capsule -----------------------------------------------------------------------

// A floor, a wall whose face is at x = 2.5, a step 0.2 high from z = 3 and a ledge 0.6 high
// up to z = -3; the capsule (height 2, radius 0.5) stands at the origin.
class Capsule : public PhysicsScene {
  protected:
    void SetUp() override {
        floor();
        box("Wall", {3, 2, 0}, {1, 4, 20});
        box("Step", {0, 0.1f, 4}, {4, 0.2f, 2});
        box("Ledge", {0, 0.3f, -4}, {4, 0.6f, 2});
        walker = test.createObject("Walker", {0, 1, 0});
        capsule = walker->addComponent<CharacterCapsule>();
        // Chosen between the step's 0.2 and the ledge's 0.6, so that one is climbed and the other
        // blocks.
        capsule->stepHeight = 0.3f;
        steps();
    }

    // Splits the way into small moves with a step after each, as a script would do it. With 40
    // moves, 5 units become 0.125 per move.
    void walk(Vec3 total, int moves = 40) {
        for (int i = 0; i < moves; ++i) {
            capsule->move(total / static_cast<float>(moves));
            steps();
        }
    }

    ObjectRef walker;
    Ref<CharacterCapsule> capsule;
};

TEST_F(Capsule, StopsAtAWallClimbsAStepButNotALedge) {
    walk({5, 0, 0});
    // Asked to go 5 units, the capsule stops at 2.5 - 0.5 = 2.
    EXPECT_NEAR(walker->position().x, 2.0f, 0.02f) << "centre a radius from the wall's face";
    EXPECT_TRUE(capsule->grounded());

    walker->setPosition({0, 1, 0});
    // The walk begins with a move, before any step. That move has to start where the script put
    // the walker, because losing even one move of 0.1 would miss the tolerance of 0.05.
    walk({0, 0, 4});
    EXPECT_NEAR(walker->position().z, 4.0f, 0.05f);
    // Standing on the step lifts the centre from 1 to 1 + 0.2.
    EXPECT_NEAR(walker->position().y, 1.2f, 0.02f) << "up on the step";

    walker->setPosition({0, 1, 0});
    walk({0, 0, -4});
    // The ledge begins at z = -3, and the capsule's centre stays its radius of 0.5 before it.
    EXPECT_NEAR(walker->position().z, -2.5f, 0.02f) << "the ledge is higher than a step";
    EXPECT_NEAR(walker->position().y, 1.0f, 0.02f);
}

// Going from height 2 to 1.2 must lower the centre from 1 to 0.6, or the feet would hang above the
// floor.
TEST_F(Capsule, HeightChangesAboutTheFeetAndFallsWhenUnsupported) {
    capsule->setHeight(1.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.2f);
    EXPECT_NEAR(walker->position().y, 0.6f, 1e-4f) << "feet stay on the floor";
    const auto hit = physics().castRay({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The ray meets the top of the shortened capsule at 0.6 + 0.6 = 1.2. No step has run since, so
    // the world's capsule was resized at once.
    EXPECT_NEAR(hit->point.y, 1.2f, 1e-3f);
    EXPECT_EQ(hit->volume, capsule) << "a hit names the capsule";

    // Clear of the wall, the step and the ledge but still above the floor, which reaches 50 units
    // each way. No move is asked for, so the steps alone make it fall.
    walker->setPosition({-10, 5, 0});
    steps(100);
    EXPECT_NEAR(walker->position().y, 0.6f, 0.02f);
}

TEST_F(Capsule, GravitySwitchedOffHoldsItWhereItIsUntilSwitchedOnAgain) {
    walker->setPosition({-10, 5, 0});
    // Only 0.2 s, so the walker is still in the air and has a fall speed when gravity goes off.
    steps(10);
    const float falling = walker->position().y;
    ASSERT_LT(falling, 5.0f);
    capsule->setUseGravity(false);
    steps(50);
    // Compared without a tolerance of its own, as any speed left over would add up across the 50
    // steps.
    EXPECT_FLOAT_EQ(walker->position().y, falling) << "no fall speed kept either";
    capsule->setUseGravity(true);
    steps(100);
    EXPECT_NEAR(walker->position().y, 1.0f, 0.02f);
}

// ---- Scene files -----------------------------------------------------------------------------

TEST_F(PhysicsScene, SceneFilesNameLayersAndMasks) {
    // The log is a type of these tests, so it has to be registered before scene text can name it.
    test.registerType<ContactLog>("ContactLog");
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [
        {"name": "Zone", "components": [
            {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2],
                                             "layer": "Enemy", "mask": ["Player"]}},
            {"type": "ContactLog"}]},
        {"name": "Player", "layer": 1, "components": [
            {"type": "PhysicsBody", "fields": {"kinematic": true}},
            {"type": "SphereVolume", "fields": {"radius": 0.25}}]},
        {"name": "Crate", "position": [0.5, 0, 0], "layer": 1, "components": [
            {"type": "PhysicsBody", "fields": {"kinematic": true, "mass": 2}},
            {"type": "SphereVolume", "fields": {"radius": 0.25, "layer": "Default"}}]}
    ]})")
                    .ok());
    // All three objects overlap in the zone from the start, so one step is enough for the enters.
    steps(1);
    const auto zoneLog = test->findObject("Zone")->findComponent<ContactLog>();
    EXPECT_EQ(zoneLog->take(), (Heard{"enter Player"}))
        << "the player's volume takes its object's layer; the crate's own layer is not in the mask";
    // The zone is a trigger, so queries must be told to meet them before the cast can show which
    // layer it has.
    physics().setQueriesHitTriggers(true);
    const auto hit = physics().castRay({0, 0, -5}, {0, 0, 1}, LayerMask::of(kEnemyLayer));
    ASSERT_TRUE(hit);
    // The zone's object names no layer; the hit through a mask of enemies shows that the layer
    // written on the volume is the one used.
    EXPECT_EQ(hit->object->name(), "Zone");
}

// A wrong name must be reported down to its place in the scene text, with the index inside the
// list for a mask.
TEST_F(PhysicsScene, UnknownLayerNamesAreRefusedWithWhereAndWhatIsKnown) {
    struct Case {
        const char* fields;
        const char* path;
    };
    const Case cases[] = {
        {R"("layer": "Lava")", "/objects/0/components/0/fields/layer"},
        {R"("mask": ["Default", "Lava"])", "/objects/0/components/0/fields/mask/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto loaded = test.loadSceneText(
            std::string(
                R"({"objects": [{"name": "A", "components": [{"type": "BoxVolume", "fields": {)") +
            c.fields + "}}]}]}");
        // The names that can be listed come from the fixture's settings file, so "Enemy" below
        // also shows that the message uses the project's layers and not only built-in ones.
        ASSERT_FALSE(loaded.ok());
        EXPECT_NE(loaded.error().find(c.path), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(R"(unknown physics layer "Lava")"), std::string::npos)
            << loaded.error();
        EXPECT_NE(loaded.error().find(R"("Enemy")"), std::string::npos) << "lists the known names";
    }
}

// Calls load directly on a bare test engine. The same file is overwritten for each part, first
// with a repeated layer name, then with a word among the numbers of a vector.
TEST(PhysicsSettingsFile, FaultyFilesAreRefusedWithTheirPlace) {
    TestEngine test;
    test.writeAsset(PhysicsSettings::kFile, R"({"layers": ["Default", "Player", "Player"]})");
    EXPECT_FALSE(PhysicsSettings::load(test->assets()).ok());
    test.writeAsset(PhysicsSettings::kFile, R"({"gravity": [0, "down", 0]})");
    const auto gravity = PhysicsSettings::load(test->assets());
    ASSERT_FALSE(gravity.ok());
    EXPECT_NE(gravity.error().find("/gravity"), std::string::npos) << gravity.error();
    // "layers" is left out on purpose: each key is optional, and the file must still be read.
    test.writeAsset(PhysicsSettings::kFile,
                    R"({"queriesHitTriggers": true, "gravity": [0, -2, 0]})");
    const auto read = PhysicsSettings::load(test->assets());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().queriesHitTriggers);
    EXPECT_EQ(read.value().gravity, (Vec3{0, -2, 0}));
}

// Only a missing file means the defaults. Something that is there but cannot be read has to fail
// with its reason.
TEST(PhysicsSettingsFile, WhatCannotBeReadInItsPlaceIsRefusedWithTheReason) {
    TestEngine test;
    const std::filesystem::path file = test.assetsDirectory() / PhysicsSettings::kFile;
    // Some cases put a link, folder or pipe there directly, so the parent folder has to exist
    // beforehand.
    std::filesystem::create_directories(file.parent_path());
    const struct {
        const char* what;
        // These actions capture the engine and the path, so a std::function is needed where other
        // tables use plain pointers.
        std::function<void()> make;
        const char* expected;
    } cases[] = {
        {"a number beyond range",
         [&] { test.writeAsset(PhysicsSettings::kFile, "{\"gravity\": [0, -1e309, 0]}"); },
         "physics/physics_settings.json: at line 1, column 17: the number -1e309 is too large"},
        {"a loop of symbolic links",
         [&] {
             // The two links name each other within one folder. load sees a link where the file
             // should be, so it does not take the file for missing, and resolving it then runs in
             // circles.
             std::filesystem::create_symlink("loop.json", file);
             std::filesystem::create_symlink(file.filename(), file.parent_path() / "loop.json");
         },
         "cannot be read: Too many levels of symbolic links"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "is a folder, not a file"},
        {"a named pipe", [&] { mkfifo(file.c_str(), 0600); }, "is a named pipe, not a file"},
    };
    for (const auto& c : cases) {
        // Clears what the last case left, whatever its kind. Removing a link does not remove its
        // target, so the second link of the loop is removed by itself; where there is none,
        // nothing happens.
        std::filesystem::remove_all(file);
        std::filesystem::remove(file.parent_path() / "loop.json");
        c.make();
        const auto loaded = PhysicsSettings::load(test->assets());
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find(c.expected), std::string::npos) << loaded.error();
    }
}

// ---- Level floors ----------------------------------------------------------------------------

std::shared_ptr<Mesh> quad(float x0, float z0, float x1, float z1) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{x0, 0, z1}, {x1, 0, z1}, {x0, 0, z0}, {x1, 0, z0}});
    // The two triangles share the edge between vertices 1 and 2 and wind the same way, so the
    // whole quad faces up, towards +y.
    mesh->setTriangles({0, 1, 2, 2, 1, 3});
    return mesh;
}

// Meshes below the level get a volume unless their object already has one, and asking again adds
// nothing.
TEST_F(PhysicsScene, FloorCollidersGiveTheLevelsMeshesVolumesOnce) {
    // The fixture registers only the physics components, and the mesh holders used here belong to
    // rendering.
    registerRenderComponents(test->components());
    ObjectRef level = test.createObject("Level");
    ObjectRef room = test.createObject("Room", {}, level);
    room->addComponent<MeshHolder>()->setMesh(quad(0, 0, 10, 10));
    ObjectRef walled = test.createObject("Walled", {}, level);
    walled->addComponent<MeshHolder>()->setMesh(quad(20, 0, 30, 10));
    walled->addComponent<BoxVolume>();
    Ref<FloorColliders> colliders = test.add<FloorColliders>(test.createObject("Colliders"));
    colliders->level = level;
    steps(2);
    EXPECT_EQ(room->findComponents<MeshVolume>().size(), 1u);
    EXPECT_TRUE(walled->findComponent<MeshVolume>().empty()) << "it already had a volume";
    colliders->AddColliders();
    EXPECT_EQ(room->findComponents<MeshVolume>().size(), 1u) << "asked again: nothing twice";

    // This test calls no floor(), so only the mesh volume given to the room, which spans 0 to 10,
    // can stop the ball. It comes to rest with its centre at its radius, 0.5.
    ObjectRef ball = test.createObject("Ball", {5, 2, 5});
    ball->addComponent<PhysicsBody>();
    ball->addComponent<SphereVolume>();
    steps(100);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.02f) << "rests on the room's floor";
}

}  // namespace
}  // namespace engine::testing
