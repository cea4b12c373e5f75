// The player's blow through the real engine: the attack animation's event, the noise sphere
// against enemy volumes, the two strike sweeps, the blood that clears itself, and the contact
// that provokes zombies and guards.
#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy_agent.h"
#include "platform/animation/animation_controller.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "player/attack_event.h"
#include "player/player_example.h"
#include "player/tests/player_fixture.h"

namespace player::testing {
namespace {

using engine::Key;
using engine::Vec3;

// Enemies are placed at measured distances around a player at the origin, the player strikes or is
// touched, and the enemies' health, awareness, animation and sounds are compared with what those
// distances imply. Most tests call the attack event directly and read the result at once, while
// one goes through the mouse button and the animation clip. The enemies carry these layer numbers
// while the player's fields name the layers "Zombie" and "Guard", so numbers and names have to
// agree.
constexpr int kZombieLayer = 6;
constexpr int kGuardLayer = 7;

// The player floats at the origin (its capsule's centre 1 above the floor), looking along +z,
// with a contact trigger of radius 0.8, its strike origin 0.5 ahead and its animated arm.
const std::string kPlayer = R"({"name": "Player", "tag": "Player", "layer": 1, "position": [0, 1, 0],
    "components": [
        {"type": "CharacterCapsule", "fields": {"useGravity": false, "radius": 0.4, "height": 1.8}},
        {"type": "SoundEmitter"},
        {"type": "SphereVolume", "fields": {"trigger": true, "radius": 0.8}},
        {"type": "PlayerExample", "fields": {"attackSound": "player/audio/swing.wav",
            "zombieLayer": ["Zombie"], "GuardLayer": ["Guard"],
            "sphereCastSpawn": "Player/Spawn", "bloodEffect": "player/blood.json"}}],
    "children": [
        {"name": "Spawn", "position": [0, 0.3, 0.5]},
        {"name": "Arms", "components": [
            {"type": "AnimationController", "fields": {"controller": "player/animation/arm_controller.json"}},
            {"type": "AttackEvent"}],
         "children": [{"name": "Arm"}]}]})";

class Combat : public PlayerScene {
  protected:
    // The enemies' JSON is appended to the player's as further items of one object list, so the
    // comma is left out when there are none. The frame that follows lets the components start
    // before a test strikes.
    void loadWith(const std::string& enemies) {
        load(kPlayer + (enemies.empty() ? "" : ", " + enemies));
        test.runFrames(1);
    }
    // AIExample is the default; a guard needs its own type named, as its agent is a different
    // component.
    template <typename Agent = enemy::AIExample>
    Agent& agent(const std::string& name) {
        return component<Agent>(name);
    }
    // Calls the animation event itself, skipping button and clip, so its effects can be read
    // without waiting for the swing.
    void blow() { component<AttackEvent>("Arms").DamageEvent(); }
    // Looks at the scene's root objects only, so blood parented to an enemy would not be counted.
    std::size_t bloodCount() {
        std::size_t count = 0;
        for (const engine::ObjectRef& root : test->activeScene().rootObjects())
            count += root->name() == "Blood" ? 1u : 0u;
        return count;
    }
};

TEST_F(Combat, ABlowWithNoEnemyNearPlaysTheSoundAndNothingElse) {
    loadWith("");
    blow();
    test.runFrames(1);
    EXPECT_EQ(soundsStarted("swing"), 1u);
    EXPECT_EQ(bloodCount(), 0u);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Combat, TheNoiseAlertsEveryVolumeReachingIntoItsSphereAndTheStrikeHitsOnlyAhead) {
    loadWith(enemy("Behind", "AIExample", "Zombie", kZombieLayer, {0, 1, -3}) + ", " +
             // Its centre lies 5.3 away, its capsule's side 4.9: it pokes into the sphere of 5.
             enemy("Poking", "AIExample", "Zombie", kZombieLayer, {5.3f, 1, 0}) + ", " +
             enemy("Beyond", "AIExample", "Zombie", kZombieLayer, {5.5f, 1, 0}) + ", " +
             // Ahead, but its side is 2.6 from the strike origin: out of reach.
             enemy("FarAhead", "AIExample", "Zombie", kZombieLayer, {0, 1, 3.5f}) + ", " +
             enemy("GuardBehind", "GuardExample", "Guard", kGuardLayer, {-2, 1, -2}));
    // No frame runs between the blow and the checks: hearing the noise takes effect inside this
    // call.
    blow();
    struct Expect {
        const char* name;
        bool aware;
    };
    // Being heard depends on distance, not direction: Behind is 3 away at the player's back and
    // still hears it. Beyond has its centre at 5.5 and its side at 5.5 - 0.4 = 5.1, just outside
    // the radius of 5.
    for (const Expect& e : {Expect{"Behind", true}, Expect{"Poking", true},
                            Expect{"Beyond", false}, Expect{"FarAhead", true}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(agent(e.name).aware(), e.aware);
        EXPECT_EQ(agent(e.name).health, 100) << "not struck";
    }
    EXPECT_TRUE(agent<enemy::GuardExample>("GuardBehind").aware());
    EXPECT_EQ(agent<enemy::GuardExample>("GuardBehind").health, 100);
    EXPECT_EQ(bloodCount(), 0u);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Combat, AZombieAndAGuardInLineAreEachStruckOnceAndTheBloodClearsItself) {
    loadWith(enemy("Zombie", "AIExample", "Zombie", kZombieLayer, {0, 1, 1.6f}) + ", " +
             enemy("Guard", "GuardExample", "Guard", kGuardLayer, {0, 1, 2.6f}) + ", " +
             enemy("Second", "AIExample", "Zombie", kZombieLayer, {0, 1, 2.5f}));
    // The zombies and guards are swept separately, each sweep striking the first body on its own
    // layer for 30, so 100 becomes 70 twice and two bloods appear. Second's side is 1.6 from the
    // strike origin, nearer than the struck guard's 1.7, yet the zombie in front of it takes the
    // hit.
    blow();
    EXPECT_EQ(agent("Zombie").health, 70);
    EXPECT_EQ(agent<enemy::GuardExample>("Guard").health, 70) << "the zombie does not shield it";
    EXPECT_EQ(agent("Second").health, 100) << "only the first zombie ahead";
    EXPECT_TRUE(agent("Zombie").aware()) << "heard it, and a zombie's strike alerts too";
    ASSERT_EQ(bloodCount(), 2u);

    // The zombie's blood sits on the side of its capsule that faces the player, facing out.
    const engine::ObjectRef blood = test->findObject("Blood");
    // The capsule's centre is at 1.6 and its radius is 0.4, so its near side is at z 1.2. Forward
    // of -1 points back at the player, and the up check keeps the blood from being rolled.
    EXPECT_NEAR(blood->position().z, 1.2f, 0.05f);
    EXPECT_NEAR(blood->forward().z, -1.0f, 0.05f);
    EXPECT_NEAR(blood->up().y, 1.0f, 0.05f);

    // These two waits bracket the blood's lifetime: still there after 1 second, gone by 1.3.
    runSeconds(1.0f);
    EXPECT_EQ(bloodCount(), 2u);
    runSeconds(0.3f);
    EXPECT_EQ(bloodCount(), 0u);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Combat, APressOfThePrimaryButtonSwingsTheArmOnceAndTheClipDealsTheBlow) {
    // The high health keeps the zombie alive through the repeated swings below. The extra field
    // text ends in a comma because more fields follow it.
    loadWith(enemy("Zombie", "AIExample", "Zombie", kZombieLayer, {0, 1, 1.6f}, R"("health": 1000, )"));
    press(Key::Mouse0);
    test.runFrames(1);
    release(Key::Mouse0);
    test.runFrames(1);
    EXPECT_EQ(component<engine::AnimationController>("Arms").currentState(), "Attack");
    EXPECT_EQ(agent("Zombie").health, 1000) << "the blow comes at its moment in the clip";
    // One second is long enough for the clip to reach its event; exactly 30 lost and one sound
    // mean that the short press gave a single swing.
    runSeconds(1.0f);
    EXPECT_EQ(agent("Zombie").health, 970);
    EXPECT_EQ(soundsStarted("swing"), 1u);

    // Held, the button swings again and again.
    press(Key::Mouse0);
    runSeconds(1.5f);
    release(Key::Mouse0);
    runSeconds(1.0f);
    // At least two more blows must land in the held period, so health is at most 970 - 60 = 910.
    // The bound is one-sided so that the exact clip length does not matter.
    EXPECT_LE(agent("Zombie").health, 970 - 2 * 30);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(Combat, TouchMakesAZombieOrAGuardAwareAndAttackUntilTheContactEnds) {
    const struct {
        const char* kind;
        const char* tag;
        int layer;
        bool provoked;
    } cases[] = {
        {"AIExample", "Zombie", kZombieLayer, true},
        {"GuardExample", "Guard", kGuardLayer, true},
        // Tagged as a zombie, but not a zombie's agent: skipped without a fault.
        {"BossExample", "Zombie", kZombieLayer, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        loadWith(enemy("Enemy", c.kind, c.tag, c.layer, {0, 1, 4}));
        const engine::ObjectRef foe = test->findObject("Enemy");
        auto& animator = component<engine::AnimationController>("Model");
        ASSERT_FALSE(animator.getBool("OnAttack"));
        // A baseline, so that only taunts begun after the touch count.
        const std::size_t tauntsBefore = soundsStarted("taunt");
        foe->setPosition({0, 1, 1});  // into the player's trigger
        // At z 1 the enemy's side is 0.6 from the player, inside the trigger's 0.8; at z 4 it is
        // far outside. The move is noticed only when frames run, hence the wait after each one.
        test.runFrames(2);
        EXPECT_EQ(animator.getBool("OnAttack"), c.provoked);
        EXPECT_EQ(soundsStarted("taunt") > tauntsBefore, c.provoked);
        foe->setPosition({0, 1, 4});
        test.runFrames(2);
        EXPECT_FALSE(animator.getBool("OnAttack"));
        EXPECT_EQ(test.errorCount(), 0u) << test.logText();
    }
}

TEST_F(Combat, TheOverlayShowsThePerceptionRadiusAndForAMomentTheNoiseOfABlow) {
    auto& overlay = test->addService(std::make_unique<engine::DebugDrawList>());
    overlay.setShown(true);
    loadWith("");
    component<PlayerExample>("Player").MiddleWalk();
    // Each line starts on the drawn circle, so its distance from the player's position is the
    // circle's radius.
    const auto radiusOf = [](const std::vector<engine::DebugLine>& lines, std::size_t first) {
        return Vec3::distance(lines[first].from, {0, 1, 0});
    };
    test.runFrames(1);
    ASSERT_EQ(overlay.lines().size(), std::size_t{engine::DebugDrawList::kCircleSegments});
    EXPECT_NEAR(radiusOf(overlay.lines(), 0), 5.0f, 1e-3f);

    blow();
    // The overlay's lines are drawn per frame, so the noise sphere shows only after one has run; a
    // second later it has expired and the perception circle alone remains.
    test.runFrames(1);
    EXPECT_EQ(overlay.lines().size(), std::size_t{4 * engine::DebugDrawList::kCircleSegments})
        << "the circle and the three of the noise sphere";
    runSeconds(1.0f);
    EXPECT_EQ(overlay.lines().size(), std::size_t{engine::DebugDrawList::kCircleSegments});
}

}  // namespace
}  // namespace player::testing
