// The ledge climb and the grappling hook through the real engine.
#include <gtest/gtest.h>

#include "platform/animation/animation_controller.h"
#include "platform/render/line_renderer.h"
#include "player/climb_up.h"
#include "player/grappling_hook.h"
#include "player/tests/traversal_scene.h"

namespace player::testing {
namespace {

using engine::Vec3;

/// A ledge 1.4 high whose front face is at z = 1, a trigger tagged "Climb" along that face
/// where the player stands, and a second, untagged trigger around the player as well. The
/// player has its normal camera and, under "ClimbRig", the climb camera moved by the game's
/// climb animation.
class LedgeScene : public TraversalScene {
  public:
    explicit LedgeScene(ControllerKind kind) : TraversalScene(kind) {
        box("Ledge", {0.0f, 0.7f, 3.0f}, {4.0f, 1.4f, 4.0f});
        zone("LedgeEdge", {0.0f, 0.9f, 0.6f}, {3.0f, 1.8f, 1.6f})->setTag("Climb");
        zone("Puddle", {0.0f, 0.5f, 0.0f}, {1.2f, 1.0f, 1.2f});
        engine::ObjectRef rig = test.createObject("ClimbRig", {}, player);
        rig->setLocalPosition({});
        engine::ObjectRef parkour = test.createObject("ParkourCam", {}, rig);
        parkour->setLocalPosition({0.0f, 0.7f, 0.0f});
        climb = player->addComponent<ClimbUp>();
        climb->regulairCam = camera->findComponent<engine::Camera>();
        climb->parkourCam = parkour->addComponent<engine::Camera>();
        climb->anim = rig->addComponent<engine::AnimationController>();
        climb->anim->controller = test->assets()
                                      .load<engine::AnimationStateMachine>(
                                          "animation/controllers/player_climb.json")
                                      .value();
        run(0.2f);
    }

    engine::Ref<ClimbUp> climb;
};

class LedgeClimb : public ::testing::TestWithParam<ControllerKind> {};

// A character-controller player gets the same climb as a rigid-body one: were the controller
// of that kind not used, the climb would stop after swapping the cameras and leave the player
// looking through the climb camera for good.
TEST_P(LedgeClimb, ShowsTheClimbCameraForOneSecondThenStandsThePlayerOnTheLedge) {
    LedgeScene scene(GetParam());
    ASSERT_TRUE(scene.climb->canClimbNow()) << kindName(GetParam());
    scene.press(engine::Key::E);
    scene.test.runFrames(1, TraversalScene::kFrame);
    scene.release(engine::Key::E);
    EXPECT_EQ(scene.climb->regulairCam->drawOrder, 0);
    EXPECT_EQ(scene.climb->parkourCam->drawOrder, 1);
    EXPECT_EQ(engine::Camera::main(scene.test.engine()), scene.climb->parkourCam);
    EXPECT_FALSE(scene.controller->enabled());
    if (GetParam() == ControllerKind::rigidBody) {
        EXPECT_TRUE(scene.player->findComponent<engine::PhysicsBody>()->isKinematic());
    }

    const Vec3 start = scene.position();
    scene.run(0.9f);
    EXPECT_NEAR(Vec3::distance(scene.position(), start), 0.0f, 1e-3f) << "held during the climb";
    EXPECT_EQ(scene.climb->parkourCam->drawOrder, 1);
    const Vec3 cameraOnLedge = scene.climb->parkourCam->object().position();
    EXPECT_GT(cameraOnLedge.y, 1.4f + TraversalScene::kHalfHeight);
    EXPECT_GT(cameraOnLedge.z, 1.3f) << "over the ledge, whose front is at z = 1";

    scene.run(0.1f);
    EXPECT_EQ(scene.climb->regulairCam->drawOrder, 1);
    EXPECT_EQ(scene.climb->parkourCam->drawOrder, 0);
    EXPECT_TRUE(scene.controller->enabled());
    EXPECT_FALSE(scene.player->findComponent<engine::PhysicsBody>().alive() &&
                 scene.player->findComponent<engine::PhysicsBody>()->isKinematic());
    EXPECT_NEAR(Vec3::distance(scene.position(), cameraOnLedge), 0.0f, 0.05f);

    scene.run(0.5f);
    EXPECT_NEAR(scene.position().y, 1.4f + TraversalScene::kHalfHeight, 0.1f) << "on the ledge";
}

INSTANTIATE_TEST_SUITE_P(EitherController, LedgeClimb,
                         ::testing::Values(ControllerKind::rigidBody, ControllerKind::character),
                         kindTestName);

TEST(ClimbUp, TheEndOfAnyTriggerContactTakesTheLedgeOutOfReach) {
    LedgeScene scene(ControllerKind::rigidBody);
    ASSERT_TRUE(scene.climb->canClimbNow());
    scene.test->findObject("Puddle")->setPosition({10.0f, 0.5f, 0.0f});
    scene.run(0.1f);
    EXPECT_FALSE(scene.climb->canClimbNow()) << "still inside the ledge's trigger";
    scene.test->findObject("Puddle")->setPosition({0.0f, 0.5f, 0.0f});
    scene.run(0.1f);
    EXPECT_FALSE(scene.climb->canClimbNow()) << "an untagged trigger does not bring it back";
    scene.press(engine::Key::E);
    scene.run(0.1f);
    EXPECT_EQ(scene.climb->parkourCam->drawOrder, 0);
    EXPECT_TRUE(scene.controller->enabled());
}

/// A character-controller player with a hook aimed by its camera along +z, a wall whose
/// face is at z = 20 (on the layer the hook catches), and a rope from the hand.
class HookScene : public TraversalScene {
  public:
    static constexpr int kWallLayer = 5;
    static constexpr float kWallFace = 20.0f;

    HookScene() : TraversalScene(ControllerKind::character) {
        wall = box("Wall", {0.0f, 3.0f, kWallFace + 0.5f}, {10.0f, 6.0f, 1.0f});
        wall->setLayer(kWallLayer);
        engine::ObjectRef hand = test.createObject("Hand", {}, player);
        hand->setLocalPosition({0.3f, 0.4f, 0.3f});
        engine::ObjectRef rope = test.createObject("Rope");
        hook = player->addComponent<GrapplingHook>();
        hook->cam = camera->findComponent<engine::Camera>();
        hook->cullingMask = engine::LayerMask::of(kWallLayer);
        hook->MaxDistance = 30;
        hook->hand = hand;
        hook->FPC = player->findComponent<engine::CapsuleWalkController>();
        hook->LR = rope->addComponent<engine::LineRenderer>();
        hook->LR->setEnabled(false);
        run(0.2f);
    }

    /// Holds `key` down for exactly the next frame.
    void tap(engine::Key key) {
        press(key);
        test.runFrames(1, kFrame);
        release(key);
    }
    /// The flight is over: the movement lock cleared, the rope hidden.
    void expectLanded() const {
        EXPECT_FALSE(hook->IsFlying);
        EXPECT_TRUE(hook->FPC->CanMove);
        EXPECT_FALSE(hook->LR->enabled());
    }

    engine::ObjectRef wall;
    engine::Ref<GrapplingHook> hook;
};

TEST(GrapplingHook, CatchesWhereTheCameraLooksAndFliesThereAtItsSpeed) {
    HookScene scene;
    const Vec3 start = scene.position();
    const Vec3 eye = scene.camera->position();
    scene.tap(engine::Key::Q);
    ASSERT_TRUE(scene.hook->IsFlying);
    EXPECT_NEAR(scene.hook->loc.z, HookScene::kWallFace, 1e-3f);
    EXPECT_NEAR(scene.hook->loc.y, eye.y, 1e-3f);
    EXPECT_FALSE(scene.hook->FPC->CanMove);
    EXPECT_TRUE(scene.hook->LR->enabled());
    EXPECT_EQ(scene.hook->LR->point(1), scene.hook->loc);
    // One step of speed × frame time straight toward the hook point, the rope from the hand.
    const Vec3 expected = start + (scene.hook->loc - start).normalized() *
                                      (scene.hook->speed * TraversalScene::kFrame);
    EXPECT_NEAR(Vec3::distance(scene.position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(Vec3::distance(scene.hook->LR->point(0),
                               scene.test->findObject("Hand")->position()),
                0.0f, 1e-4f);

    // 20 units at 10 a second, the last half unit short of the point.
    scene.run(1.9f);
    ASSERT_TRUE(scene.hook->IsFlying);
    EXPECT_NEAR(scene.position().y, start.y + (scene.hook->loc.y - start.y) * 0.95f, 0.15f)
        << "held against gravity in flight";
    scene.run(0.1f);
    scene.expectLanded();
    EXPECT_LT(Vec3::distance(scene.position(), scene.hook->loc), 0.5f);
    EXPECT_GT(Vec3::distance(scene.position(), scene.hook->loc), 0.3f);
}

TEST(GrapplingHook, SpaceLetsGoInFlight) {
    HookScene scene;
    scene.tap(engine::Key::Q);
    scene.run(0.5f);
    scene.tap(engine::Key::Space);
    scene.expectLanded();
    const float z = scene.position().z;
    scene.run(0.5f);
    EXPECT_NEAR(scene.position().z, z, 0.05f) << "the pull stopped";
}

TEST(GrapplingHook, HoldingHookAndReleaseTogetherStillCreepsForward) {
    HookScene scene;
    scene.press(engine::Key::Q);
    scene.press(engine::Key::Space);
    scene.run(0.5f);
    scene.expectLanded();
    EXPECT_NEAR(scene.position().z, 30.0f * scene.hook->speed * TraversalScene::kFrame, 0.05f)
        << "one step each frame";
}

TEST(GrapplingHook, APointWithinHalfAUnitEndsTheFlightAfterOneStep) {
    HookScene scene;
    // Aimed from the player's centre at a wall 0.45 ahead, just clear of the capsule.
    scene.camera->setLocalPosition({});
    scene.wall->setPosition({0.0f, 3.0f, 0.45f + 0.5f});
    scene.run(0.05f);
    scene.tap(engine::Key::Q);
    scene.expectLanded();
    EXPECT_GT(scene.position().z, 0.0f) << "it did take its one step";
}

TEST(GrapplingHook, CatchesNothingOutOfRangeOnOtherLayersOrWithTheDefaultRange) {
    struct Case {
        const char* what;
        std::int32_t range;
        int wallLayer;
    };
    for (const Case& miss : {Case{"default range", 0, HookScene::kWallLayer},
                             Case{"short range", 19, HookScene::kWallLayer},
                             Case{"other layer", 30, 0}}) {
        HookScene scene;
        scene.hook->MaxDistance = miss.range;
        scene.wall->setLayer(miss.wallLayer);
        scene.wall->findComponent<engine::BoxVolume>()->refresh();
        const Vec3 start = scene.position();
        scene.press(engine::Key::Q);
        scene.run(0.2f);
        EXPECT_FALSE(scene.hook->IsFlying) << miss.what;
        EXPECT_FALSE(scene.hook->hit.has_value()) << miss.what;
        EXPECT_TRUE(scene.hook->FPC->CanMove) << miss.what;
        EXPECT_NEAR(Vec3::distance(scene.position(), start), 0.0f, 1e-3f) << miss.what;
    }
}

TEST(GrapplingHook, LocksTheCursorWhenItStarts) {
    HookScene scene;
    scene.input().state().setCursorLocked(false);
    scene.player->addComponent<GrapplingHook>();
    scene.test.runFrames(1);
    EXPECT_TRUE(scene.input().state().isCursorLocked());
}

}  // namespace
}  // namespace player::testing
