// Ladders climbed through the real engine: the player walks into a ladder, climbs it with the
// "Vertical" input, hangs when the input is let go, and steps off at the top (carried to the
// top's end point) or at the foot.
#include <gtest/gtest.h>

#include "player/ladder.h"
#include "player/ladder_type.h"
#include "player/tests/traversal_scene.h"

namespace player::testing {
namespace {

using engine::Vec3;

/// Climbing runs at climbSpeed / 7 = 2 units per second.
constexpr float kClimbSpeed = 14.0f;

/// A ladder 5 tall at z = 2 up the front of a platform whose top is at y = 5, with a foot
/// zone reaching 1.4 up and a top zone from 4.9 to 5.5; the top's end point stands on the
/// platform, where the player's centre would be.
class LadderScene : public TraversalScene {
  public:
    static constexpr Vec3 kEndPoint{0.0f, 5.95f, 3.5f};

    explicit LadderScene(ControllerKind kind, bool topHasEndPoint = true)
        : TraversalScene(kind) {
        box("Platform", {0.0f, 2.5f, 4.6f}, {4.0f, 5.0f, 4.0f});
        piece("LadderBody", {0.0f, 2.5f, 2.0f}, {1.0f, 5.0f, 1.0f})->isLadder = true;
        piece("LadderBottom", {0.0f, 0.9f, 2.0f}, {1.2f, 1.0f, 1.2f})->isLadderBottom = true;
        auto top = piece("LadderTop", {0.0f, 5.2f, 2.0f}, {1.2f, 0.6f, 1.2f});
        top->isLadderTop = true;
        if (topHasEndPoint)
            top->topLadderEndPoint = test.createObject("LadderEnd", kEndPoint);
        ladder = player->addComponent<Ladder>();
        ladder->usingRigidbodyFirstPersonControllerSetUp = kind == ControllerKind::rigidBody;
        ladder->usingFirstPersonControllerSetUp = kind == ControllerKind::character;
        ladder->climbSpeed = kClimbSpeed;
        run(0.2f);  // started and standing on the floor
    }

    engine::Ref<LadderType> piece(std::string name, Vec3 centre, Vec3 size) {
        return zone(std::move(name), centre, size)->addComponent<LadderType>();
    }

    /// Walks forward onto the ladder and climbs until the player's centre is at `height`.
    void climbTo(float height) {
        vertical(1.0f);
        for (int frame = 0; frame < 600 && position().y < height; ++frame)
            test.runFrames(1, kFrame);
        ASSERT_GE(position().y, height) << "never got up there";
    }

    /// On the ladder: snapped to its line, the controller off, the body's gravity off.
    void expectOnLadder() const {
        EXPECT_TRUE(ladder->isOnLadder());
        EXPECT_FALSE(controller->enabled());
        EXPECT_FALSE(gravityOn());
        EXPECT_NEAR(position().x, 0.0f, 1e-4f);
        EXPECT_NEAR(position().z, 2.0f, 1e-4f);
    }
    /// Walking again: off the ladder, the controller and gravity back on.
    void expectWalking() const {
        EXPECT_FALSE(ladder->isOnLadder());
        EXPECT_FALSE(ladder->isOnLadderTop());
        EXPECT_TRUE(controller->enabled());
        EXPECT_TRUE(gravityOn());
    }

    engine::Ref<Ladder> ladder;
};

class LadderClimb : public ::testing::TestWithParam<ControllerKind> {};

TEST_P(LadderClimb, UpInputClimbsAtASeventhOfTheSpeedAndLettingGoHangs) {
    LadderScene scene(GetParam());
    scene.climbTo(2.0f);
    scene.expectOnLadder();

    // 2 units a second, also while the foot zone overlaps the ladder's body (below 2.3).
    const float before = scene.position().y;
    scene.run(0.5f);
    EXPECT_NEAR(scene.position().y - before, 1.0f, 0.05f);
    scene.expectOnLadder();

    scene.vertical(0.0f);
    scene.run(0.05f);
    const float hanging = scene.position().y;
    scene.run(1.0f);
    EXPECT_NEAR(scene.position().y, hanging, 1e-4f) << "hangs in place without gravity";
    EXPECT_FALSE(scene.controller->enabled());
    EXPECT_FALSE(scene.gravityOn());

    scene.vertical(1.0f);
    scene.run(0.25f);
    EXPECT_GT(scene.position().y, hanging + 0.4f);
}

TEST_P(LadderClimb, TheTopCarriesThePlayerToItsEndPointAndHandsBackTheController) {
    LadderScene scene(GetParam());
    scene.climbTo(3.9f);
    for (int frame = 0; frame < 60 && !scene.ladder->isOnLadderTop(); ++frame)
        scene.test.runFrames(1, TraversalScene::kFrame);
    ASSERT_TRUE(scene.ladder->isOnLadderTop()) << "the top zone was never reached";
    EXPECT_FALSE(scene.ladder->isOnLadder());

    // From there to the end point at the full climbSpeed: about 2.5 units in 0.18 s.
    for (int frame = 0; frame < 30 && !scene.ladder->isAtTargetPoint(); ++frame)
        scene.test.runFrames(1, TraversalScene::kFrame);
    ASSERT_TRUE(scene.ladder->isAtTargetPoint());
    EXPECT_LT(Vec3::distance(scene.position(), LadderScene::kEndPoint), 0.2f);
    scene.expectWalking();

    scene.run(0.25f);
    EXPECT_FALSE(scene.ladder->isAtTargetPoint()) << "settled after 0.2 s";
    scene.vertical(0.0f);
    scene.run(0.5f);
    EXPECT_NEAR(scene.position().y, 5.0f + TraversalScene::kHalfHeight, 0.1f)
        << "stands on the platform";
    EXPECT_GT(scene.position().z, 2.6f);
    scene.expectWalking();
}

INSTANTIATE_TEST_SUITE_P(EitherController, LadderClimb,
                         ::testing::Values(ControllerKind::rigidBody, ControllerKind::character),
                         kindTestName);

TEST(Ladder, DownInputMovesDownTheLadderAndStepsOffOnlyInTheFootZone) {
    LadderScene scene(ControllerKind::character);
    scene.climbTo(3.4f);
    scene.vertical(-1.0f);
    scene.run(0.25f);
    EXPECT_LT(scene.position().y, 3.1f);
    scene.expectOnLadder();  // above the foot zone, down only climbs down

    scene.run(1.5f);
    scene.expectWalking();
    EXPECT_NEAR(scene.position().y, TraversalScene::kHalfHeight, 0.05f);
    EXPECT_LT(scene.position().z, 1.5f) << "walked back off the ladder";
}

TEST(Ladder, ATopReachedWithoutClimbingDoesNothing) {
    LadderScene scene(ControllerKind::character);
    scene.player->setPosition({0.0f, 5.2f, 2.0f});
    scene.test.runFrames(2, TraversalScene::kFrame);
    EXPECT_FALSE(scene.ladder->isOnLadderTop());
    EXPECT_TRUE(scene.controller->enabled());
}

TEST(Ladder, ATopWithoutEndPointIsReportedAndClimbedPast) {
    LadderScene scene(ControllerKind::character, false);
    EXPECT_EQ(scene.test.errorCount("A ladder object is marks as isLadderTop but has no "
                                    "topLadderEndPoint. The ladder top needs a "
                                    "topLadderEndPoint to work properly"),
              1u)
        << scene.test.logText();
    scene.climbTo(4.6f);
    EXPECT_FALSE(scene.ladder->isOnLadderTop());
    scene.expectOnLadder();
    EXPECT_EQ(scene.test.errorCount(), 1u) << scene.test.logText();
}

TEST(LadderType, OnlyATopWithoutEndPointIsReported) {
    struct Case {
        bool top;
        bool endPoint;
        std::size_t errors;
    };
    for (const Case& piece : {Case{true, false, 1u}, Case{true, true, 0u}, Case{false, false, 0u}}) {
        engine::TestEngine test;
        engine::ObjectRef made = test.createObject("Piece");
        auto type = test.add<LadderType>(made);
        type->isLadderTop = piece.top;
        type->isLadder = !piece.top;
        if (piece.endPoint)
            type->topLadderEndPoint = test.createObject("End");
        test.runFrames(1);
        EXPECT_EQ(test.errorCount("isLadderTop but has no topLadderEndPoint"), piece.errors)
            << piece.top << piece.endPoint;
    }
}

}  // namespace
}  // namespace player::testing
