// The shipped "PlayerTraining" scene loaded in the engine with every game component: each
// station of the course does what it is there to teach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "platform/input/input_service.h"
#include "platform/testing/test_engine.h"
#include "player/grappling_hook.h"
#include "player/ladder.h"
#include "player/player_example.h"

namespace player::testing {
namespace {

using engine::Vec3;

// Plays the shipped training scene through queued input and checks where the player ends up, how
// visible it is and what it changed. SetUp adds the services and component types before it loads
// the scene, and a failed check there keeps the test body from running. The tests put the player
// at a station, turn the view or press a key, then run frames, since queued events take effect
// only in a frame.
class TrainingScene : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    /// The player's centre above a floor it stands on (its capsule is 1.8 tall).
    static constexpr float kStanding = 0.9f;

    void SetUp() override {
        game_app::addGameServices(test.engine());
        game_app::registerGameComponents(test->components());
        const auto loaded = test->scenes().loadFileNow("scenes/player_training.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        player = test->findObject("Player");
        run(0.1f);
        ASSERT_EQ(test.errorCount(), 0u) << test.logText();
    }

    /// Puts the player at `feet` (on the floor there), facing +z.
    void standAt(float x, float z, float floor = 0.0f) {
        player->setPosition({x, floor + kStanding, z});
        run(0.1f);
    }
    void run(float seconds) {
        // Rounded, not cut off, so that a quotient just under a whole number loses no frame: 0.5 s
        // gives 30 frames.
        test.runFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }
    engine::InputService& input() { return test->service<engine::InputService>(); }
    void tap(engine::Key key) {
        input().queue(engine::KeyDownEvent{key});
        test.runFrames(1, kFrame);
        // The release stays queued until the next frame, so right after a tap the scene is one
        // frame past the press.
        input().queue(engine::KeyUpEvent{key});
    }
    Vec3 position() const { return player->position(); }
    /// Turns the view up by `degrees` with the mouse.
    void lookUp(float degrees) {
        // One unit of mouse motion turns the view by 0.15 degrees, and upwards is negative: 30
        // degrees take -200 units. Turns add up from call to call.
        input().queue(engine::MouseMotionEvent{0.0f, -degrees / 0.15f});
        run(0.1f);
    }
    float walkRadius() const {
        return player->findComponent<PlayerExample>()->WalkEnemyPerceptionRadius;
    }

    engine::TestEngine test{options()};
    engine::ObjectRef player;

  private:
    static engine::TestEngineOptions options() {
        engine::TestEngineOptions chosen;
        chosen.repositoryAssets = true;
        return chosen;
    }
};

TEST_F(TrainingScene, TheLadderTakesThePlayerUpOntoItsPlatform) {
    standAt(-5.5f, 27.5f);
    input().queue(engine::DeviceAxisEvent{engine::InputAxis::Vertical, 1.0f});
    run(0.5f);
    EXPECT_TRUE(player->findComponent<Ladder>()->isOnLadder());
    run(2.5f);
    // The axis keeps its value until another event changes it, so it is set back to zero before
    // the player settles on the platform.
    input().queue(engine::DeviceAxisEvent{engine::InputAxis::Vertical, 0.0f});
    run(0.5f);
    EXPECT_NEAR(position().y, 4.0f + kStanding, 0.1f) << "on the platform, 4 up";
    EXPECT_GT(position().z, 30.4f);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(TrainingScene, ELiftsThePlayerOntoTheLedgeInOneSecond) {
    standAt(0.0f, 31.9f);
    tap(engine::Key::E);
    // Covers the one-second lift and leaves half a second to come to rest.
    run(1.5f);
    EXPECT_NEAR(position().y, 1.4f + kStanding, 0.1f) << "on the ledge, 1.4 up";
    EXPECT_GT(position().z, 32.75f + 0.3f);
}

TEST_F(TrainingScene, TheHookFliesThePlayerUpToThePlateAboveTheHighPlatform) {
    standAt(5.5f, 31.0f);
    // Look up at the plate's middle: from the eye (1.6 up) 5.4 higher and 12.8 ahead, over
    // the edge of the platform under it.
    const float upDegrees = std::atan2(5.4f, 12.8f) * 180.0f / 3.14159265f;
    lookUp(upDegrees);
    tap(engine::Key::Q);
    // A reference to the live component, so the same name shows the flight's start here and its
    // end after the run below.
    const GrapplingHook& hook = *player->findComponent<GrapplingHook>();
    ASSERT_TRUE(hook.IsFlying);
    // The start at z 31.0 plus the 12.8 ahead used for the view angle gives 43.8.
    EXPECT_NEAR(hook.loc.z, 43.8f, 0.01f) << "caught on the plate's face";
    EXPECT_TRUE(test->findObject("Rope")->findComponent<engine::LineRenderer>()->enabled());
    run(2.5f);
    EXPECT_FALSE(hook.IsFlying);
    EXPECT_NEAR(position().y, 4.5f + kStanding, 0.1f) << "dropped onto the platform, 4.5 up";
    EXPECT_GT(position().z, 40.0f);
}

TEST_F(TrainingScene, TheLampsLightTheRoomTheCorridorHidesAndTheHallShowsThePlayerAgain) {
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_FLOAT_EQ(walkRadius(), 5.0f) << "in a lamp's light";
    standAt(3.5f, 8.5f);
    EXPECT_FLOAT_EQ(walkRadius(), 10.0f) << "on the hard floor";
    // The order matters: the hall can show the player again only after the corridor has hidden it.
    standAt(0.0f, 18.0f);
    EXPECT_EQ(player->tag(), "Shadow") << "in the dark corridor";
    standAt(0.0f, 30.0f);
    EXPECT_EQ(player->tag(), "Player") << "out of the shadow, in the hall";
}

TEST_F(TrainingScene, AShotPutsOutTheWarmLampAndItsLightButNotTheSturdyOne) {
    // Under each lamp's fixture, 3 ahead of it and 1.4 below the eye's height.
    const float upDegrees = std::atan2(1.4f, 3.0f) * 180.0f / 3.14159265f;
    for (const char* lamp : {"ShootableLamp", "SturdyLamp"}) {
        SCOPED_TRACE(lamp);
        // The reference is kept past the lamp's removal, so that alive() can tell whether the shot
        // took it away.
        const engine::ObjectRef target = test->findObject(lamp);
        ASSERT_TRUE(target.alive());
        standAt(target->position().x, 3.0f);
        lookUp(upDegrees);
        tap(engine::Key::Mouse1);
        // A shot-out light goes one second after the hit, so a shorter run would still find the
        // lamp.
        run(1.2f);
        const bool shootable = std::string(lamp) == "ShootableLamp";
        EXPECT_EQ(target.alive(), !shootable);
        EXPECT_EQ(player->tag(), shootable ? "Shadow" : "Player") << "its light went with it";
        // Both lamps are shot in the same scene, so the view is turned back before the second
        // upward turn is added.
        lookUp(-upDegrees);
    }
}

TEST_F(TrainingScene, BShrinksThePlayer) {
    tap(engine::Key::B);
    EXPECT_EQ(player->localScale(), Vec3::one() * 0.4f);
}

}  // namespace
}  // namespace player::testing
