#include "platform/controllers/capsule_walk_controller.h"

#include <gtest/gtest.h>

#include "platform/controllers/tests/controller_scene.h"

namespace engine::testing {
namespace {

class CapsuleWalk : public ::testing::Test {
  protected:
    ControllerScene scene{ControllerKind::capsule};
    CapsuleWalkController& controller() {
        return *scene.player->findComponent<CapsuleWalkController>();
    }
};

TEST_F(CapsuleWalk, ClimbsOnlySmallSteps) {
    struct Case {
        float height;  ///< of the obstacle ahead; unit: m
        bool climbs;   ///< the capsule's step height is 0.3 m
    };
    for (const Case& c : {Case{0.2f, true}, Case{0.6f, false}, Case{3.0f, false}}) {
        ControllerScene fresh(ControllerKind::capsule);
        // From z = 2 to 22; the player's front is at z = 0.5.
        fresh.box("Block", {0.0f, c.height / 2.0f, 12.0f}, {10.0f, c.height, 20.0f});
        fresh.press(Key::W);
        fresh.run(2.0f);
        if (c.climbs) {
            EXPECT_GT(fresh.position().z, 3.0f) << c.height;
            EXPECT_NEAR(fresh.position().y, 1.0f + c.height, 0.05f) << c.height;
        } else {
            EXPECT_NEAR(fresh.position().z, 1.5f, 0.05f) << c.height;
            EXPECT_NEAR(fresh.position().y, 1.0f, 0.05f) << c.height;
        }
    }
}

TEST_F(CapsuleWalk, TheMovementLockHoldsThePlayerButNotTheView) {
    scene.player->setPosition({0.0f, 6.0f, 0.0f});  // where a hook line caught it
    controller().CanMove = false;
    scene.press(Key::W);
    scene.press(Key::Space);
    scene.moveMouse(100.0f, 0.0f);
    scene.run(1.0f);
    EXPECT_LT(Vec3::distance(scene.position(), {0.0f, 6.0f, 0.0f}), 0.01f);
    EXPECT_NEAR(scene.yaw(), 15.0f, 0.01f);

    // Unlocked, it falls from rest: about 1.2 m in the first half second.
    scene.release(Key::W);
    controller().CanMove = true;
    scene.run(0.5f);
    EXPECT_NEAR(scene.position().y, 6.0f - 0.5f * 9.81f * 0.25f, 0.15f);
}

TEST_F(CapsuleWalk, SwitchedOffAndOnAgainItFallsFromRest) {
    scene.player->setPosition({0.0f, 20.0f, 0.0f});
    scene.run(0.5f);  // falling at about 5 m/s
    controller().setEnabled(false);
    scene.player->setPosition({0.0f, 20.0f, 0.0f});  // a ladder put it there
    controller().setEnabled(true);
    scene.run(0.5f);
    EXPECT_NEAR(scene.position().y, 20.0f - 0.5f * 9.81f * 0.25f, 0.15f);
}

TEST_F(CapsuleWalk, ItNeedsACharacterCapsule) {
    ObjectRef bare = scene.test.createObject("Bare", {10.0f, 1.0f, 0.0f});
    bare->addComponent<CapsuleWalkController>();
    scene.run(ControllerScene::kFrame);
    EXPECT_EQ(scene.test.errorCount("needs a CharacterCapsule"), 1u) << scene.test.logText();
}

}  // namespace
}  // namespace engine::testing
