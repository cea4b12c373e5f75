// The shipped enemy test scene: a generated dungeon room with a pillar, the player, a zombie
// that wanders at random and a guard on patrol, run headless through the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemy/enemy_agent.h"
#include "enemy/floor_trigger_zone.h"
#include "enemy/tests/enemy_fixture.h"

namespace enemy::testing {
namespace {

using engine::ObjectRef;
using engine::Vec3;

class EnemyTestScene : public EnemyScene {
  protected:
    void SetUp() override {
        const auto loaded = test->scenes().loadFileNow("scenes/enemy_test.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        player = test->findObject("Player");
        zombie = test->findObject("Zombie");
        guard = test->findObject("Guard");
    }

    /// Inside the room, which lies within x and z from 1 to 29 and always covers 3 to 26
    /// (where the scene puts everyone).
    static bool inRoom(Vec3 at) {
        return at.x > 1.0f && at.x < 29.0f && at.z > 1.0f && at.z < 29.0f;
    }

    ObjectRef player;
    ObjectRef zombie;
    ObjectRef guard;
};

TEST_F(EnemyTestScene, AgentsWanderAndPatrolOnTheBakedSurface) {
    player->setTag("Shadow");
    test.runFrames(1);
    EXPECT_EQ(test.logCount("navigation surface baked:"), 1u) << test.logText();
    AIExample& wanderer = zombie->findComponent<AIExample>().get();
    GuardExample& patrol = guard->findComponent<GuardExample>().get();
    int targetChanges = 0;
    int waypointChanges = 0;
    Vec3 target = wanderer.wanderTarget();
    int waypoint = patrol.currentWaypoint();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        test.runFrames(1);
        targetChanges += wanderer.wanderTarget() == target ? 0 : 1;
        target = wanderer.wanderTarget();
        waypointChanges += patrol.currentWaypoint() == waypoint ? 0 : 1;
        waypoint = patrol.currentWaypoint();
        ASSERT_TRUE(inRoom(zombie->position())) << frame;
        ASSERT_TRUE(inRoom(guard->position())) << frame;
    }
    EXPECT_GE(targetChanges, 2);
    EXPECT_GE(waypointChanges, 2);
    EXPECT_TRUE(zombie->findComponent<engine::NavigationMover>()->onSurface());
    EXPECT_FLOAT_EQ(hitpoints(), 150.0f) << "unseen and untouched";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(EnemyTestScene, AnAlertedZombieCatchesThePlayerAndDiesAsARagdoll) {
    test.runFrames(1);
    // Its figure stands upright and adds no collision volume of its own to the agent's.
    const ObjectRef figure = zombie->findChild("Model")->findChild("Figure");
    ASSERT_FALSE(figure.empty()) << test.logText();
    EXPECT_GT(figure->up().y, 0.99f);
    EXPECT_EQ(zombie->findComponentsBelow<engine::CollisionVolume>().size(), 5u);
    AIExample& hunter = zombie->findComponent<AIExample>().get();
    hunter.OnAware();
    runSeconds(8.0f, 1.0f / 60.0f);
    EXPECT_LT(hitpoints(), 150.0f) << "caught and hurt through its zone";

    ObjectRef body = zombie->findChild("Hips");
    const float standing = body->position().y;
    hunter.OnHit(150);
    runSeconds(2.0f, 1.0f / 60.0f);
    EXPECT_LT(body->position().y, standing - 0.3f);
    EXPECT_LT(std::abs(figure->up().y), 0.1f) << "the figure fell and lies flat";
    const Vec3 fallen = body->position();
    const Vec3 root = zombie->position();
    ASSERT_GT(Vec3::distance(root, {22, 1, 22}), 5.0f) << "it ran from where it started";
    EXPECT_LT(Vec3::distance({fallen.x, 0, fallen.z}, {root.x, 0, root.z}), 2.5f)
        << "the body falls where the zombie stood, not where it started";
    const float hurt = hitpoints();
    runSeconds(1.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(hitpoints(), hurt) << "a dead zombie's zone is off";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace enemy::testing
