// The navigation service through the engine: the bake from the scene's volumes, movers that
// walk it with their objects, the nearest point, and rebakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_mover.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/collision_volume.h"
#include "platform/physics/scene/floor_colliders.h"
#include "platform/physics/scene/physics_body.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"

namespace engine::testing {
namespace {

// A 20 × 20 floor slab (top at y = 0) centred on the origin with a wall across its middle,
// from z = -10 to z = 4, leaving a gap at the far end.
class NavigationScene : public ::testing::Test {
  protected:
    NavigationScene() {
        addPhysicsService(test.engine());
        addNavigationService(test.engine());
        registerPhysicsComponents(test->components());
        registerRenderComponents(test->components());
        registerNavigationComponents(test->components());
        box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        box("Wall", {0, 1.5f, -3}, {1, 3, 14});
    }

    ObjectRef box(const std::string& name, Vec3 centre, Vec3 size) {
        ObjectRef object = test.createObject(name, centre);
        object->addComponent<BoxVolume>()->size = size;
        return object;
    }

    Ref<NavigationMover> mover(const std::string& name, Vec3 at, float speed = 3.5f) {
        ObjectRef object = test.createObject(name, at);
        Ref<NavigationMover> made = object->addComponent<NavigationMover>();
        made->setSpeed(speed);
        return made;
    }

    NavigationService& navigation() { return test->service<NavigationService>(); }
    void seconds(float s) { test.runFrames(static_cast<int>(s * 60.0f)); }

    TestEngine test;
};

TEST_F(NavigationScene, TheSceneIsBakedOnceItsComponentsStartAndMoversWalkAroundWalls) {
    Ref<NavigationMover> walker = mover("Walker", {-5, 0, -5});
    test.runFrames(1);
    EXPECT_EQ(test.logCount("navigation surface baked:"), 1u) << test.logText();
    ASSERT_TRUE(walker->onSurface());
    ASSERT_TRUE(walker->setDestination({5, 0, -5}));

    float closestToWall = 100.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        test.runFrames(1);
        const Vec3 at = walker->object().position();
        if (at.z < 4.0f)
            closestToWall = std::min(closestToWall, std::fabs(at.x));
    }
    const Vec3 end = walker->object().position();
    EXPECT_NEAR(end.x, 5.0f, 0.2f);
    EXPECT_NEAR(end.z, -5.0f, 0.2f);
    EXPECT_GE(closestToWall, 0.9f) << "kept its radius away from the wall's face";
}

TEST_F(NavigationScene, TheObjectFollowsAtItsSpeedFacingTheWayItWalks) {
    Ref<NavigationMover> walker = mover("Walker", {-8, 0, 8}, 2.0f);
    walker->heightAboveSurface = 1.0f;
    test.runFrames(1);
    ASSERT_TRUE(walker->setDestination({8, 0, 8}));
    seconds(3.0f);
    const Vec3 at = walker->object().position();
    // Two units a second, less the quarter second of speeding up at 8 units/s².
    EXPECT_NEAR(at.x - (-8.0f), 6.0f - 0.25f, 0.15f);
    EXPECT_NEAR(at.y, 1.0f, 0.15f) << "its origin stands heightAboveSurface above the floor";
    EXPECT_GT(walker->object().forward().x, 0.99f);

    walker->setSpeed(0.0f);
    seconds(1.0f);
    const Vec3 stopped = walker->object().position();
    seconds(1.0f);
    EXPECT_NEAR(Vec3::distance(stopped, walker->object().position()), 0.0f, 1e-3f);

    // Turned round, back the way it came and towards -z at once, and then straight back.
    walker->setSpeed(2.0f);
    ASSERT_TRUE(walker->setDestination(stopped - Vec3(4, 0, 4)));
    seconds(1.0f);
    EXPECT_LT(walker->object().forward().x, -0.65f);
    EXPECT_LT(walker->object().forward().z, -0.65f);
    ASSERT_TRUE(walker->setDestination(walker->object().position() - Vec3(6, 0, 0)));
    seconds(1.5f);
    EXPECT_LT(walker->object().forward().x, -0.99f);
}

TEST_F(NavigationScene, AScriptThatPutsTheObjectElsewhereMovesTheWalker) {
    Ref<NavigationMover> walker = mover("Walker", {-8, 0, 0});
    test.runFrames(1);
    walker->object().setPosition({8, 0, 8});
    test.runFrames(1);
    EXPECT_NEAR(walker->surfacePosition()->x, 8.0f, 0.05f);
    EXPECT_NEAR(walker->object().position().z, 8.0f, 0.05f);
}

TEST_F(NavigationScene, PhysicsCarriesAMoverWhoseBodyIsDynamicAndHandsItBack) {
    Ref<NavigationMover> walker = mover("Walker", {-5, 0, 5});
    Ref<PhysicsBody> body = walker->object().addComponent<PhysicsBody>();
    body->setKinematic(true);
    walker->object().addComponent<SphereVolume>()->radius = 0.3f;
    test.runFrames(1);

    // Dropped from 3 up as a dynamic body: it falls and comes to rest on its sphere, where
    // the mover would have stood it on the surface at once.
    body->setKinematic(false);
    walker->object().setPosition({-5, 3, 5});
    seconds(2.0f);
    EXPECT_NEAR(walker->object().position().y, 0.3f, 0.05f);

    body->setKinematic(true);
    ASSERT_TRUE(walker->setDestination({5, 0, 5}));
    seconds(3.0f);
    EXPECT_GT(walker->object().position().x, 0.0f) << "the mover walks it again";
    EXPECT_NEAR(walker->object().position().y, 0.0f, 0.15f) << "on the surface";
}

TEST_F(NavigationScene, MoversSwitchedOffAndOnAmongOthersAreEachFollowedAsTheirOwn) {
    Ref<NavigationMover> first = mover("First", {-8, 0, -8});
    Ref<NavigationMover> middle = mover("Middle", {-8, 0, -4});
    Ref<NavigationMover> last = mover("Last", {-8, 0, 8});
    Ref<PhysicsBody> body = last->object().addComponent<PhysicsBody>();
    body->setKinematic(true);
    last->object().addComponent<SphereVolume>()->radius = 0.3f;
    test.runFrames(1);

    // The last is carried by physics, the middle one leaves, the first walks.
    body->setKinematic(false);
    last->object().setPosition({-5, 3, 8});
    const Vec3 leftAt = middle->object().position();
    middle->setEnabled(false);
    ASSERT_TRUE(first->setDestination({-2, 0, -8}));
    seconds(2.0f);
    EXPECT_GT(first->object().position().x, -4.0f);
    EXPECT_EQ(middle->object().position(), leftAt) << "no longer followed";
    EXPECT_NEAR(last->object().position().y, 0.3f, 0.05f) << "still carried";

    // Put elsewhere while off, the middle one walks on from there when back.
    middle->object().setPosition({-4, 0, -4});
    middle->setEnabled(true);
    ASSERT_TRUE(middle->setDestination({-4, 0, 2}));
    seconds(1.0f);
    EXPECT_NEAR(middle->object().position().x, -4.0f, 0.1f);
    EXPECT_GT(middle->object().position().z, -2.0f);
    EXPECT_NEAR(last->object().position().y, 0.3f, 0.05f) << "still carried";
    EXPECT_NEAR(first->object().position().x, -2.0f, 0.2f);
}

TEST_F(NavigationScene, MovingThingsAreNotBakedAsFloor) {
    // A crate that falls, and a walker's own capsule: neither leaves a hole or an island.
    // Both are wide enough for their tops to stay floor after the bake's margin.
    ObjectRef crate = box("Crate", {5, 0.5f, 5}, {3, 1, 3});
    crate->addComponent<PhysicsBody>();
    Ref<NavigationMover> walker = mover("Walker", {-5, 0, 5});
    walker->object().addComponent<CapsuleVolume>()->radius = 1.5f;
    test.runFrames(1);
    for (const Vec3 spot : {Vec3{5, 1.5f, 5}, Vec3{-5, 1.5f, 5}}) {
        const Vec3 found = navigation().nearestPoint(spot, 2.0f);
        EXPECT_NEAR(found.y, 0.0f, 0.2f) << "the floor, not a top of a crate or capsule";
        EXPECT_NEAR(found.x, spot.x, 0.05f);
    }
}

TEST_F(NavigationScene, NearestPointWithinADistanceOrThePointItself) {
    test.runFrames(1);
    const Vec3 onFloor = navigation().nearestPoint({3, 1, 3}, 5.0f);
    EXPECT_NEAR(onFloor.x, 3.0f, 0.05f);
    EXPECT_NEAR(onFloor.y, 0.0f, 0.2f);
    const Vec3 outside{40, 0, 40};
    EXPECT_EQ(navigation().nearestPoint(outside, 5.0f), outside) << "none within 5 units";
    const Vec3 near = navigation().nearestPoint({11, 0, 0}, 5.0f);
    EXPECT_LT(near.x, 10.0f) << "pulled onto the floor's edge";
}

TEST_F(NavigationScene, UnstartedFloorCollidersAreCoveredAndARebakeTakesNewFloors) {
    // A floor mesh that gets its volume from FloorColliders in the scene's first frame.
    ObjectRef level = test.createObject("Level");
    auto mesh = std::make_shared<Mesh>();
    mesh->setVertices({{30, 0, 10}, {50, 0, 10}, {30, 0, -10}, {50, 0, -10}});
    mesh->setTriangles({0, 1, 2, 2, 1, 3});
    test.createObject("Room", {}, level)->addComponent<MeshHolder>()->setMesh(mesh);
    test.add<FloorColliders>(test.createObject("Colliders"))->level = level;
    test.runFrames(1);
    EXPECT_NEAR(navigation().nearestPoint({40, 1, 0}, 3.0f).y, 0.0f, 0.2f);

    box("Annex", {0, -0.5f, 40}, {20, 1, 20});
    const Vec3 annex{0, 1, 40};
    EXPECT_EQ(navigation().nearestPoint(annex, 3.0f), annex) << "not baked yet";
    ASSERT_TRUE(navigation().bake().ok());
    EXPECT_NEAR(navigation().nearestPoint(annex, 3.0f).y, 0.0f, 0.2f);
    EXPECT_EQ(test.logCount("navigation surface baked:"), 2u);
}

/// Asks for the surface point nearest (3, 1, 3) when it starts, as an agent draws its first
/// wander target; optionally it then builds a floor of its own, as a level builder would.
struct AsksAtStart : Component {
    bool buildsAnnex = false;
    Vec3 found;
    void onStart() override {
        found = engine().service<NavigationService>().nearestPoint({3, 1, 3}, 5.0f);
        if (buildsAnnex) {
            ObjectRef annex = engine().createObject("Annex");
            annex->setPosition({0, -0.5f, 40});
            annex->addComponent<BoxVolume>()->size = {20, 1, 20};
        }
    }
};

TEST_F(NavigationScene, ASurfacePointAskedForAtStartLiesOnTheSurfaceBuiltBefore) {
    struct Case {
        bool buildsAnnex;
        std::size_t bakes;
    };
    const Case cases[] = {
        {false, 1u},  // the bake after the start would see the same geometry
        {true, 2u},   // it covers the annex built since
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildsAnnex ? "builds an annex" : "builds nothing");
        TestEngine fresh;
        addPhysicsService(fresh.engine());
        addNavigationService(fresh.engine());
        registerPhysicsComponents(fresh->components());
        fresh.createObject("Floor", {0, -0.5f, 0})->addComponent<BoxVolume>()->size = {20, 1, 20};
        fresh.add<AsksAtStart>(fresh.createObject("Agent"))->buildsAnnex = c.buildsAnnex;
        fresh.runFrames(1);
        const Vec3 found = fresh->findObject("Agent")->findComponent<AsksAtStart>()->found;
        EXPECT_NEAR(found.y, 0.0f, 0.2f) << "on the floor, not the point asked about";
        EXPECT_EQ(fresh.logCount("navigation surface baked:"), c.bakes) << fresh.logText();
        const Vec3 annex = fresh->service<NavigationService>().nearestPoint({0, 1, 40}, 3.0f);
        EXPECT_EQ(annex.y < 0.5f, c.buildsAnnex);
    }
}

}  // namespace
}  // namespace engine::testing
