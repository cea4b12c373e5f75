// The contact zones through the real physics and the player's real HealthBar: damage and
// healing per second at any frame rate, overlapping zones, the tag rule, and PlayAttack's
// attack flag.
#include <gtest/gtest.h>

#include <string>

#include "enemy/floor_trigger_zone.h"
#include "enemy/play_attack.h"
#include "enemy/tests/enemy_fixture.h"
#include "platform/animation/animation_controller.h"

namespace enemy::testing {
namespace {

using engine::ObjectRef;
using engine::Vec3;

class ContactZones : public EnemyScene {
  protected:
    /// A trigger box of 2 × 2 × 2 at `at` with a FloorTriggerZone.
    ObjectRef makeZone(const std::string& name, Vec3 at, float damage, bool isdamaging) {
        ObjectRef zone = test.createObject(name, at);
        auto volume = zone->addComponent<engine::BoxVolume>();
        volume->size = {2, 2, 2};
        volume->trigger = true;
        auto harm = zone->addComponent<FloorTriggerZone>();
        harm->damage = damage;
        harm->isdamaging = isdamaging;
        return zone;
    }
};

TEST_F(ContactZones, DamagePerSecondWhateverTheFrameRate) {
    makeZone("Zone", {0, 0, 0}, 10.0f, true);
    ObjectRef player = makePlayer({0, 0, 0});
    test.runFrames(3, 0.02f);  // in and staying
    for (const float frameSeconds : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.02f, 0.25f}) {
        SCOPED_TRACE(frameSeconds);
        const float before = hitpoints();
        runSeconds(1.0f, frameSeconds);
        // Fixed steps of 0.02 s: at most one step more or less than 50 in a second.
        EXPECT_NEAR(before - hitpoints(), 10.0f, 0.2f + 1e-3f);
    }
    EXPECT_NEAR(tally(player).taken, 150.0f - hitpoints(), 1e-3f) << "every amount reached both";
    EXPECT_EQ(tally(player).healCount, 0);
}

TEST_F(ContactZones, HealingZoneRaisesHitpointsUpToTheMaximum) {
    makeZone("Spring", {0, 0, 0}, 20.0f, false);
    makePlayer({0, 0, 0});
    player::HealthBar::hitpoint(test.engine()) = 100.0f;
    test.runFrames(2, 0.02f);
    const float before = hitpoints();
    runSeconds(1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(hitpoints() - before, 20.0f, 0.4f + 1e-3f);
    runSeconds(3.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(hitpoints(), 150.0f);
}

TEST_F(ContactZones, EveryZoneSendsItsOwnMessageEachStepEvenWithNoDamage) {
    makeZone("Zombie", {0, 0, 0}, 10.0f, true);
    makeZone("Guard", {0.5f, 0, 0}, 5.0f, true);
    makeZone("Empty", {-0.5f, 0, 0}, 0.0f, true);
    makeZone("Spring", {0, 0.5f, 0}, 0.0f, false);
    ObjectRef player = makePlayer({0, 0, 0});
    test.runFrames(1, 0.02f);  // the enter step sends nothing
    const MessageTally& heard = tally(player);
    ASSERT_EQ(heard.takeCount, 0);
    test.runFrames(10, 0.02f);
    EXPECT_EQ(heard.takeCount, 30) << "three damaging zones, ten steps";
    EXPECT_EQ(heard.healCount, 10) << "the healing zone with damage 0 still sends";
    EXPECT_NEAR(heard.taken, 10 * 0.02f * 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(heard.healed, 0.0f);
}

TEST_F(ContactZones, APlayerInShadowIsLeftAlone) {
    makeZone("Zone", {0, 0, 0}, 10.0f, true);
    makeZone("Spring", {0, 0, 0}, 10.0f, false);
    ObjectRef player = makePlayer({0, 0, 0}, "Shadow");
    runSeconds(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(hitpoints(), 150.0f);
    EXPECT_EQ(tally(player).takeCount + tally(player).healCount, 0);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();

    player->setTag("Player");  // steps into the light
    test.runFrames(2, 0.02f);
    EXPECT_EQ(tally(player).takeCount, 2);
}

// A zombie as the game builds one: a solid body with a damaging zone, here 1.2 m beside the
// player, whose 2 m trigger box reaches over the player's capsule. The player may carry a
// trigger of its own (for its blow and contact handling) that holds the zombie's body.
TEST_F(ContactZones, OnlyTheZonesOwnTriggerVolumeCounts) {
    struct Case {
        const char* what;
        bool zoneHasTrigger;
        bool playerHasTrigger;
        float takenInThreeSeconds;
    };
    const Case cases[] = {
        {"zone trigger, plain player", true, false, 30.0f},
        {"zone trigger, player with a trigger", true, true, 30.0f},
        {"no zone trigger, player with a trigger", false, true, 0.0f},
    };
    float x = 0.0f;  // each case far from the others
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        ObjectRef zombie = test.createObject("Zombie", {x + 1.2f, 0, 0});
        zombie->addComponent<engine::BoxVolume>()->size = {0.5f, 0.5f, 0.5f};
        if (c.zoneHasTrigger) {
            auto reach = zombie->addComponent<engine::BoxVolume>();
            reach->size = {2, 2, 2};
            reach->trigger = true;
        }
        auto harm = zombie->addComponent<FloorTriggerZone>();
        harm->isdamaging = true;
        ObjectRef player = makePlayer({x, 0, 0});
        if (c.playerHasTrigger) {
            auto reach = player->addComponent<engine::SphereVolume>();
            reach->radius = 1.5f;
            reach->trigger = true;
        }
        test.runFrames(2, 0.02f);
        const float before = tally(player).taken;
        runSeconds(3.0f, 0.02f);
        EXPECT_NEAR(tally(player).taken - before, c.takenInThreeSeconds, 1e-3f);
        EXPECT_EQ(test.errorCount(), 0u) << test.logText();
        test->destroyNow(zombie);
        test->destroyNow(player);
    }
}

TEST_F(ContactZones, ASwitchedOffZoneDoesNothing) {
    ObjectRef zone = makeZone("Zone", {0, 0, 0}, 10.0f, true);
    ObjectRef player = makePlayer({0, 0, 0});
    zone->findComponent<FloorTriggerZone>()->setEnabled(false);
    runSeconds(1.0f, 0.02f);
    EXPECT_EQ(tally(player).takeCount, 0);
}

// PlayAttack on a zone whose controller has an "Attack" bool; the player walks in and out.
class PlayAttackZone : public EnemyScene {
  protected:
    void SetUp() override {
        test.writeAsset("animation/attack.json",
                        R"({"parameters": [{"name": "Attack", "type": "bool"}],
                            "states": [{"name": "Idle"}]})");
        ASSERT_TRUE(test.loadSceneText(R"({"objects": [
            {"name": "Zombie", "components": [
                {"type": "BoxVolume", "fields": {"trigger": true, "size": [2, 2, 2]}},
                {"type": "PlayAttack", "fields": {"myAnimController": "Zombie/Model"}}],
             "children": [{"name": "Model", "components": [
                {"type": "AnimationController", "fields": {"controller": "animation/attack.json"}}]}]}
        ]})")
                        .ok());
        player = makePlayer({-5, 0, 0});
        test.runFrames(2, 0.02f);
    }

    bool attacking() {
        return test->findObject("Model")->findComponent<engine::AnimationController>()->getBool(
            "Attack");
    }
    void moveTo(float x, const char* tag) {
        player->setTag(tag);
        player->setPosition({x, 0, 0});
        test.runFrames(2, 0.02f);
    }

    ObjectRef player;
};

TEST_F(PlayAttackZone, AttackFollowsThePlayersVisits) {
    struct Visit {
        const char* enterAs;
        const char* leaveAs;
        bool whileInside;
        bool afterwards;
    };
    const Visit visits[] = {
        {"Player", "Player", true, false},
        {"Player", "Shadow", true, true},   // slipped into shadow before leaving
        {"Shadow", "Player", true, false},  // still attacking from before, until seen leaving
        {"Shadow", "Shadow", false, false},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(std::string(visit.enterAs) + " in, " + visit.leaveAs + " out");
        moveTo(0, visit.enterAs);
        EXPECT_EQ(attacking(), visit.whileInside);
        moveTo(-5, visit.leaveAs);
        EXPECT_EQ(attacking(), visit.afterwards);
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(PlayAttackZone, OnlyItsOwnTriggerVolumeCounts) {
    // The zombie gets a solid body, the player a trigger that holds it when near.
    ObjectRef zombie = test->findObject("Zombie");
    zombie->addComponent<engine::BoxVolume>()->size = {0.5f, 0.5f, 0.5f};
    auto reach = player->addComponent<engine::SphereVolume>();
    reach->radius = 1.5f;
    reach->trigger = true;
    auto zone = zombie->findComponent<engine::BoxVolume>();
    ASSERT_TRUE(zone->trigger);

    zone->setEnabled(false);
    moveTo(0, "Player");
    EXPECT_FALSE(attacking()) << "the zombie's body inside the player's trigger is no visit";
    moveTo(-5, "Player");

    zone->setEnabled(true);
    moveTo(0, "Player");
    EXPECT_TRUE(attacking());
    moveTo(-5, "Player");
    EXPECT_FALSE(attacking());
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace enemy::testing
