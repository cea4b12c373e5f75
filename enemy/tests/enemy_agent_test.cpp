// The agents on a small arena through the real engine: sight, the chase and giving up,
// contact damage, strikes, death as a ragdoll, barks, patrols, and what sets the four classes
// apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "enemy/enemy_agent.h"
#include "enemy/floor_trigger_zone.h"
#include "enemy/tests/enemy_fixture.h"
#include "platform/debug_draw/debug_draw_list.h"

namespace enemy::testing {
namespace {

using engine::ObjectRef;
using engine::Vec3;

/// How one arena is set up: the agent's class, tag and extra fields (JSON members), and the
/// player's place and tag.
struct Arena {
    std::string kind = "AIExample";
    // The tag decides more than looks: with "Zombie" or "Guard" the agent's own capsule stays
    // enabled while the ragdoll's volumes are off.
    std::string tag = "Zombie";
    // Spliced in between "fpsc" and the clip fields, so any text given here must end with a comma
    // or the scene is no longer valid JSON.
    std::string fields = "";  ///< e.g. R"("fov": 180, )"
    // By default about 21 units behind the agent, beyond the view distance of 10, so it sees
    // nobody at the start.
    Vec3 player{-15, 1, -15};
    std::string playerTag = "Player";
};

// A 40 × 40 floor with a pillar at z = 5 in front of the agent, which stands at the origin
// (its origin 1 above the floor) facing +z. Waypoints A and B lie 8 to its right and left.
class AgentArena : public EnemyScene {
  protected:
    // Builds the scene by joining the arena's values into JSON text. Tests call it again for a
    // fresh agent, which is why player and self are looked up anew each time.
    void load(const Arena& arena) {
        // Goes last in the agent's fields, hence no comma at its end. The tests count sounds by
        // parts of these file names, such as "pain_", so both must be renamed together.
        const std::string clips = R"("DamnYou": "enemy/audio/death_cry.wav",
            "Damage": ["enemy/audio/pain_1.wav", "enemy/audio/pain_2.wav"],
            "HEY": ["enemy/audio/alert_1.wav", "enemy/audio/alert_2.wav"],
            "TakeThis": ["enemy/audio/taunt.wav"], "WhereAreYou": ["enemy/audio/where_are_you.wav"])";
        const std::string ragdollMask = R"(["Default", "Ragdoll", "Level"])";
        // The floor box is 1 high and centred at y = -0.5, so its top is y = 0 and an agent at y =
        // 1 fits its heightAboveSurface of 1. The pillar fills x from -1 to 1 and z from 4.5 to
        // 5.5. The agent component must stay first in its list, because one test reaches it as
        // component 0.
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "layer": 5,
             "components": [{"type": "BoxVolume", "fields": {"size": [40, 1, 40]}}]},
            {"name": "Pillar", "position": [0, 1.5, 5], "layer": 5,
             "components": [{"type": "BoxVolume", "fields": {"size": [2, 3, 1]}}]},
            {"name": "HUD", "children": [{"name": "Bar", "components": [{"type": "UiImage"}]},
                                         {"name": "Ratio", "components": [{"type": "UiLabel"}]}]},
            {"name": "Player", "tag": ")" + arena.playerTag +
                                               R"(", "layer": 1, "position": )" +
                                               vec(arena.player) + R"(, "components": [
                {"type": "CharacterCapsule"},
                {"type": "HealthBar", "fields": {"CurrentHPbar": "HUD/Bar", "ratioText": "HUD/Ratio"}},
                {"type": "MessageTally"}]},
            {"name": "A", "position": [8, 1, 0]}, {"name": "B", "position": [-8, 1, 0]},
            {"name": "Agent", "tag": ")" + arena.tag +
                                               R"(", "layer": 3, "position": [0, 1, 0],
             "components": [
                {"type": ")" + arena.kind + R"(", "fields": {"fpsc": "Player", )" +
                                               arena.fields + clips + R"(}},
                {"type": "NavigationMover", "fields": {"heightAboveSurface": 1, "radius": 0.4}},
                {"type": "SoundEmitter"},
                {"type": "PhysicsBody", "fields": {"kinematic": true}},
                {"type": "CapsuleVolume", "fields": {"radius": 0.4}},
                {"type": "BoxVolume", "fields": {"trigger": true, "size": [1.6, 2, 1.6]}},
                {"type": "FloorTriggerZone", "fields": {"isdamaging": true}}],
             "children": [
                {"name": "Model", "components": [{"type": "AnimationController",
                    "fields": {"controller": "enemy/enemy_animation.json"}}]},
                {"name": "Hips", "position": [0, -0.1, 0], "layer": 4, "components": [
                    {"type": "PhysicsBody", "fields": {"mass": 10}},
                    {"type": "BoxVolume", "fields": {"size": [0.5, 0.8, 0.3], "mask": )" +
                                               ragdollMask + R"(}}]},
                {"name": "Head", "position": [0, 0.55, 0], "layer": 4, "components": [
                    {"type": "PhysicsBody", "fields": {"mass": 3}},
                    {"type": "SphereVolume", "fields": {"radius": 0.18, "mask": )" +
                                               ragdollMask + R"(}},
                    {"type": "ConeTwistLink", "fields": {"connectedBody": "Agent/Hips",
                                                         "anchor": [0, -0.2, 0]}}]}]}
        ]})");
        // A failed ASSERT returns from load alone, before the two refs are set; the calling test
        // itself runs on.
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        player = test->findObject("Player");
        self = test->findObject("Agent");
    }

    /// The agent component, whatever its class.
    template <typename Agent = AIExample>
    Agent& agent() {
        // The class asked for must be the one the arena was loaded with, so a guard needs
        // agent<GuardExample>().
        return self->findComponent<Agent>().get();
    }
    engine::NavigationMover& mover() {
        return self->findComponent<engine::NavigationMover>().get();
    }
    bool zoneArmed() { return self->findComponent<FloorTriggerZone>()->enabled(); }
    /// Whether the agent, of whichever of `Agents` it is, is aware.
    template <typename... Agents>
    bool awareOf() {
        // The fold tries each class in turn. The check for an empty result comes first, so agent()
        // is not called for a class the object lacks.
        bool aware = false;
        ((aware = aware || (!self->findComponent<Agents>().empty() && agent<Agents>().aware())),
         ...);
        return aware;
    }
    ObjectRef part(const char* name) { return test->findObject(name); }
    // The default frame of 1/60 s is shorter than the fixed physics step of 0.02 s, so some frames
    // pass without a physics step.
    void seconds(float s, float frame = 1.0f / 60.0f) { runSeconds(s, frame); }

    ObjectRef player;
    // The agent's root object; its components are fetched anew at each use through the helpers
    // above.
    ObjectRef self;
};

TEST_F(AgentArena, SightNeedsTheConeTheRangeAClearLineAndAVisiblePlayer) {
    // The agent stands still (both speeds 0) so that it keeps facing +z.
    const std::string still = R"("wanderSpeed": 0, "chaseSpeed": 0, )";
    struct Case {
        const char* what;
        std::string fields;
        Vec3 player;
        const char* tag;
        bool seen;
    };
    // Both limits are exclusive. The point (6, 8) is exactly 10 away and unseen until the view
    // distance is 10.01; (6, 9) is about 10.8 away. The point (5, 0) is 90 degrees off +z, which
    // is half of 180 and unseen, while 180.5 gives a half angle of 90.25. From (4, 6) the line of
    // sight passes the pillar at x = 3 or more, clear of its edge at 1.
    const Case cases[] = {
        {"ahead, in range, clear", "", {4, 1, 6}, "Player", true},
        {"behind the pillar", "", {0, 1, 8}, "Player", false},
        {"in shadow", "", {4, 1, 6}, "Shadow", false},
        {"behind the agent", "", {0, 1, -5}, "Player", false},
        {"out of range", "", {6, 1, 9}, "Player", false},
        {"exactly at the view distance", "", {6, 1, 8}, "Player", false},
        {"just inside the view distance", R"("viewDistance": 10.01, )", {6, 1, 8}, "Player", true},
        {"exactly at half the view angle", R"("fov": 180, )", {5, 1, 0}, "Player", false},
        {"just inside half the view angle", R"("fov": 180.5, )", {5, 1, 0}, "Player", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh load for each case keeps the awareness won in one case out of the next.
        load({.fields = still + c.fields, .player = c.player, .playerTag = c.tag});
        test.runFrames(1);
        EXPECT_EQ(agent().aware(), c.seen);
        EXPECT_EQ(agent().detecting(), c.seen);
    }
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(AgentArena, ChasesAtChaseSpeedAndGivesUpAfterLoseThresholdWithoutSight) {
    // The player stands about 7.2 units away and 34 degrees off the agent's facing, with a clear
    // line past the pillar.
    load({.fields = R"("loseThreshold": 3, )", .player = {4, 1, 6}});
    test.runFrames(1);
    ASSERT_TRUE(agent().aware());
    EXPECT_FLOAT_EQ(mover().speed(), 4.0f) << "the first frame that sees still wanders";
    test.runFrames(1);
    EXPECT_FLOAT_EQ(mover().speed(), 7.0f);

    // The player hides in shadow and moves far away: the agent follows the live position.
    player->setTag("Shadow");
    // Far enough that the agent cannot arrive during the test: at 7 units a second it covers about
    // 21 units in 3 s. It would otherwise stop and spoil the speed measurement.
    player->setPosition({-15, 1, -15});
    // Gives the agent time to turn and settle on its new course before the distance is measured.
    seconds(1.0f);
    const Vec3 before = self->position();
    seconds(0.5f);
    // Half a second at speed 7 makes 3.5 units, measured in a straight line; the tolerance allows
    // for frame rounding and a slight curve.
    EXPECT_NEAR(Vec3::distance(before, self->position()), 3.5f, 0.3f) << "7 units a second";
    EXPECT_LT(Vec3::distance(self->position(), player->position()),
              Vec3::distance(before, player->position()));
    // The time without sight is now 1.0 + 0.5 + 1.3 = 2.8 s, just under the threshold of 3; the
    // next 0.3 s takes it to 3.1.
    seconds(1.3f);
    EXPECT_TRUE(agent().aware()) << "2.8 s without sight";
    seconds(0.3f);
    EXPECT_FALSE(agent().aware()) << "3 s without sight";
    // Giving up also clears the counter, so the next chase starts with the full threshold.
    EXPECT_FLOAT_EQ(agent().secondsWithoutSight(), 0.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(mover().speed(), 4.0f) << "wandering again";
}

TEST_F(AgentArena, ASightBetweenResetsTheCount) {
    // With both speeds 0 the agent keeps facing the player's place, so the tag alone decides
    // whether it sees.
    load({.fields = R"("loseThreshold": 3, "wanderSpeed": 0, "chaseSpeed": 0, )",
          .player = {4, 1, 6}});
    test.runFrames(1);
    player->setTag("Shadow");
    seconds(2.0f);
    EXPECT_NEAR(agent().secondsWithoutSight(), 2.0f, 0.05f);
    player->setTag("Player");
    // A single visible frame has to be enough to clear the count.
    test.runFrames(1);
    player->setTag("Shadow");
    seconds(2.0f);
    // About 4 s have passed since the first sight but only 2 since the last, so a count that was
    // not reset would have ended the awareness by now. Another 1.1 s makes 3.1 and does end it.
    EXPECT_TRUE(agent().aware()) << "the count began again at the sight";
    seconds(1.1f);
    EXPECT_FALSE(agent().aware());
}

TEST_F(AgentArena, ContactHurtsThroughTakeDamageAtDamagePerSecondWhateverTheFrameRate) {
    load({.player = {4, 1, 6}});
    // The way is about 7 units at 7 units a second, so 3 s leaves ample time to arrive and start
    // hurting.
    seconds(3.0f);  // seen, chased, reached
    ASSERT_LT(hitpoints(), 150.0f) << "the zombie's zone reached the player";
    for (const float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(frame);
        const float before = hitpoints();
        seconds(1.0f, frame);
        // One physics step costs 10 × 0.02 = 0.2 hit points, and a second may hold one step more
        // or less than 50; the extra 0.001 covers float rounding.
        EXPECT_NEAR(before - hitpoints(), 10.0f, 0.2f + 1e-3f);
    }
    // Shows that the loss came by way of the "TakeDamage" message, which the tally on the player
    // counts.
    EXPECT_GT(player->findComponent<MessageTally>()->takeCount, 0);
}

TEST_F(AgentArena, DeathBelowZeroTurnsTheRagdollOverToPhysics) {
    // Standing still and seeing nobody, the agent gives the hips no other cause to move than the
    // fall.
    load({.fields = R"("wanderSpeed": 0, )", .playerTag = "Shadow"});
    test.runFrames(2);
    const float hipsStart = part("Hips")->position().y;
    // The scene sets neither the hips' volume off nor their body kinematic, so both states are the
    // agent's own work at its start.
    EXPECT_FALSE(part("Hips")->findComponent<engine::BoxVolume>()->enabled());
    EXPECT_TRUE(part("Hips")->findComponent<engine::PhysicsBody>()->isKinematic());
    EXPECT_TRUE(self->findComponent<engine::PhysicsBody>()->isKinematic())
        << "the agent's main body follows its object";
    seconds(1.0f);
    EXPECT_FLOAT_EQ(part("Hips")->position().y, hipsStart) << "held up while alive";

    // Health starts at 100, so this strike lands on the limit itself.
    agent().OnHit(100);  // exactly 0 is dead
    EXPECT_EQ(agent().health, 0);
    test.runFrames(1);
    EXPECT_FALSE(zoneArmed());
    EXPECT_FLOAT_EQ(mover().speed(), 0.0f);
    // An animation still running would go on posing the bones while physics tries to move them.
    EXPECT_FALSE(part("Model")->findComponent<engine::AnimationController>()->enabled());
    EXPECT_TRUE(part("Hips")->findComponent<engine::BoxVolume>()->enabled());
    EXPECT_FALSE(part("Hips")->findComponent<engine::PhysicsBody>()->isKinematic());
    EXPECT_FALSE(self->findComponent<engine::PhysicsBody>()->isKinematic());
    seconds(2.0f);
    // The hips start at y = 0.9 with their underside 0.5 above the floor, so there is room for a
    // drop of more than 0.3.
    EXPECT_LT(part("Hips")->position().y, hipsStart - 0.3f) << "the body falls";
    // The joint lies 0.2 below the head's centre and 0.45 above that of the hips, so while it
    // holds they are at most about 0.65 apart.
    EXPECT_LT(Vec3::distance(part("Head")->position(), part("Hips")->position()), 0.8f)
        << "the head stays joined";
    EXPECT_TRUE(self.alive()) << "the dead body stays in the level";
}

TEST_F(AgentArena, HealthStopsAtTheLowestValueInsteadOfOverflowing) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::int32_t health;
        std::int32_t damage;
        std::int32_t after;
    };
    // Health is held at both ends of its range. Here -100 - 2147483647 would be -2147483747, below
    // the lowest -2147483648, and 0 minus the lowest would be 2147483648, one above the highest.
    // The first row fits and must come out exact.
    const Case cases[] = {
        {"huge damage", 100, kHighest, 100 - kHighest},
        {"huge damage on a corpse far below 0", -100, kHighest, kLowest},
        {"another strike at the lowest", kLowest, 1, kLowest},
        {"the lowest damage there is", 0, kLowest, kHighest},
    };
    load({.playerTag = "Shadow"});
    test.runFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Health is set directly so that no case depends on the one before it.
        agent().health = c.health;
        agent().OnHit(c.damage);
        EXPECT_EQ(agent().health, c.after);
    }
    test.runFrames(2);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(AgentArena, TheDeadCryOutEveryFrameThenFallSilentLoggingEveryFrame) {
    load({.playerTag = "Shadow"});
    test.runFrames(1);
    // Takes health from 100 to -20; the last check of this test counts on from there.
    agent().OnHit(120);
    // Thirty frames are half a second, well inside the first second in which the dead agent cries.
    test.runFrames(30);
    EXPECT_EQ(soundsStarted("death_cry"), 30u) << "one cry per frame in the first second";
    // Other sounds, such as the bark at the strike, are in the same list, so the first cry is
    // searched for by its clip name.
    const auto cry = std::find_if(
        sound->starts().begin(), sound->starts().end(),
        [](const auto& start) { return start.clipName.find("death_cry") != std::string::npos; });
    ASSERT_NE(cry, sound->starts().end());
    EXPECT_NEAR(cry->gain, 20.0f / 60.0f, 1e-4f) << "a volume scale of 20 × the frame time";
    EXPECT_EQ(test.logCount("DamnYOOUU"), 0u);
    // Ninety frames after death make 1.5 s. The cries stop at about frame 60, which leaves some 30
    // frames of logging; asking for 29 allows a frame of rounding.
    test.runFrames(60);
    const std::size_t cries = soundsStarted("death_cry");
    const std::size_t silenced = test.logCount("DamnYOOUU");
    EXPECT_GE(silenced, 29u);
    // Over ten more frames the log must grow by exactly ten while the count of cries stands still.
    test.runFrames(10);
    EXPECT_EQ(test.logCount("DamnYOOUU"), silenced + 10) << "once a frame";
    EXPECT_EQ(soundsStarted("death_cry"), cries) << "the source is off: no more cries";
    EXPECT_FALSE(self->findComponent<engine::SoundEmitter>()->enabled());
    EXPECT_LT(test.foldedLogLines().size(), test.logLines().size()) << "the log folds repeats";

    agent().OnAware();
    agent().OnHit(5);
    test.runFrames(2);
    // 100 - 120 - 5 = -25.
    EXPECT_EQ(agent().health, -25) << "a dead agent still takes strikes, and only dies";
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(AgentArena, TheFirstAwarenessBarksOnceTheAlertEveryAwareFrame) {
    // The short threshold lets the agent become aware and calm down again within the one second
    // below.
    load({.fields = R"("loseThreshold": 0.5, "wanderSpeed": 0, "chaseSpeed": 0, )",
          .player = {4, 1, 6}});
    test.runFrames(1);
    player->setTag("Shadow");
    seconds(1.0f);  // aware, then calm again
    ASSERT_FALSE(agent().aware());
    // Starts a second awareness without any sight of the player, to show that the first bark is
    // not repeated.
    agent().OnAware();
    seconds(0.5f);
    EXPECT_EQ(soundsStarted("where_are_you"), 1u) << "once in the agent's life";
    EXPECT_TRUE(agent().alreadyPlayed);
    // The alert is put off anew every aware frame, so it starts only once awareness ends.
    EXPECT_EQ(soundsStarted("alert_"), 0u);
    seconds(1.5f);
    // One and not two, because the second awareness put off the alert still waiting from the
    // first.
    EXPECT_EQ(soundsStarted("alert_"), 1u);
}

TEST_F(AgentArena, PatrolsGoRoundTheWaypointsAndTooFewAreReportedEachStep) {
    load({.kind = "GuardExample",
          .tag = "Guard",
          .fields = R"("wanderType": "Waypoint", "waypoints": ["A", "B"], )",
          .playerTag = "Shadow"});
    // Starts with the index before any frame has run; after that only changes are added, so the
    // list reads as the order of the patrol.
    std::vector<int> visited{agent<GuardExample>().currentWaypoint()};
    float nearestA = 100.0f;
    float nearestB = 100.0f;
    // At 4 units a second, 8 units to A and 16 back to B take about 6 s, so 15 s is enough to see
    // the index return to 0.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        test.runFrames(1);
        const int index = agent<GuardExample>().currentWaypoint();
        if (index != visited.back())
            visited.push_back(index);
        nearestA = std::min(nearestA, Vec3::distance(self->position(), {8, 1, 0}));
        nearestB = std::min(nearestB, Vec3::distance(self->position(), {-8, 1, 0}));
    }
    // An ASSERT, since the lines below read the first three entries.
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited[0], 0);
    EXPECT_EQ(visited[1], 1);
    EXPECT_EQ(visited[2], 0) << "from the last waypoint back to the first";
    // A pass within 2 units is enough; the agent need not stand on the waypoint itself.
    EXPECT_LT(nearestA, 2.0f);
    EXPECT_LT(nearestB, 2.0f);

    load({.kind = "GuardExample",
          .tag = "Guard",
          .fields = R"("wanderType": "Waypoint", "waypoints": ["A"], )",
          .playerTag = "Shadow"});
    // Clears what was logged so far, so that the count covers just the five frames that follow.
    test.clearLog();
    test.runFrames(5);
    EXPECT_EQ(test.logCount("Please assign more than 1 waypoint to the AI:Agent"), 5u);
    EXPECT_FALSE(mover().destination().has_value()) << "no destination is set";
}

TEST_F(AgentArena, RandomWanderingDrawsNewTargetsOnTheSurfaceNearby) {
    // A player in shadow is not seen, so the agent goes on wandering for the whole run.
    load({.playerTag = "Shadow"});
    test.runFrames(1);
    std::vector<Vec3> targets{agent().wanderTarget()};
    for (int frame = 0; frame < 60 * 20; ++frame) {
        test.runFrames(1);
        // An exact comparison will do, as the same stored target is read again until a new one is
        // drawn.
        if (!(agent().wanderTarget() == targets.back()))
            targets.push_back(agent().wanderTarget());
    }
    EXPECT_GE(targets.size(), 3u) << "reached targets are replaced";
    // Begins at 1 because the first entry is the target held at the start, and the checks are for
    // those drawn later.
    for (std::size_t i = 1; i < targets.size(); ++i) {
        // The floor reaches 20 from the centre, and the mover's radius of 0.4 keeps targets that
        // far from its edge: 20 - 0.4 = 19.6.
        EXPECT_LE(std::fabs(targets[i].x), 19.6f) << "on the floor";
        EXPECT_LE(std::fabs(targets[i].z), 19.6f);
        EXPECT_NEAR(targets[i].y, 1.0f, 0.2f) << "at the agent's own height";
    }
    EXPECT_TRUE(mover().onSurface());
}

TEST_F(AgentArena, TheClassesDifferOnlyWhereTheyShould) {
    struct Case {
        const char* kind;
        const char* tag;
        bool strikeAlerts;
        bool zoneArmedWhenDead;
    };
    // Each row differs from AIExample in a strike's effect, the zone's state after death, or both,
    // so a change to one class shows up in its own row.
    const Case cases[] = {
        {"AIExample", "Zombie", true, false},
        {"BossExample", "Zombie", false, false},
        {"GuardExample", "Guard", false, true},
        {"TestExample", "Zombie", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        load({.kind = c.kind,
              .tag = c.tag,
              .fields = R"("wanderSpeed": 0, )",
              .playerTag = "Shadow"});
        test.runFrames(1);
        EXPECT_TRUE(self->findComponent<engine::CapsuleVolume>()->enabled()) << "kept: its tag";
        EXPECT_FALSE(part("Head")->findComponent<engine::SphereVolume>()->enabled());
        // Sounds of earlier cases may still be counted, so the bark is measured as a difference.
        const std::size_t painBefore = soundsStarted("pain_");
        // Calling by name on component 0 works for all four classes without naming the type. This
        // strike leaves 90 health, and the one of 90 below brings it to exactly 0, which is death.
        ASSERT_TRUE(test->callOperation(self->componentAt(0).get(), "OnHit", std::int32_t{10}));
        test.runFrames(1);
        const bool aware = awareOf<AIExample, BossExample, GuardExample, TestExample>();
        EXPECT_EQ(aware, c.strikeAlerts);
        EXPECT_EQ(soundsStarted("pain_"), painBefore + 1) << "every class barks at a strike";
        ASSERT_TRUE(test->callOperation(self->componentAt(0).get(), "OnHit", std::int32_t{90}));
        test.runFrames(1);
        EXPECT_EQ(zoneArmed(), c.zoneArmedWhenDead);
        test.runFrames(1);
    }
}

}  // namespace
}  // namespace enemy::testing

namespace enemy::testing {
namespace {

TEST_F(AgentArena, TheDebugOverlayShowsTheViewConeAndTheStateOnlyWhileShown) {
    // The service is added before the scene loads, and the reference stays usable because the
    // engine now owns the list.
    auto& debug = test->addService(std::make_unique<engine::DebugDrawList>());
    load({.fields = R"("wanderSpeed": 0, "chaseSpeed": 0, "fov": 90, "viewDistance": 8, )",
          .player = {-15, 1, -15}});
    test.runFrames(1);
    EXPECT_TRUE(debug.lines().empty() && debug.labels().empty()) << "hidden: nothing added";

    debug.setShown(true);
    test.runFrames(1);
    // Still one label after further frames, here and at the end of the test, so the list does not
    // pile up from frame to frame.
    ASSERT_EQ(debug.labels().size(), 1u);
    EXPECT_EQ(debug.labels()[0].text, "Agent: wandering");
    // The outline is an arc of kArcSegments lines plus the two straight edges of the cone.
    ASSERT_EQ(debug.lines().size(),
              static_cast<std::size_t>(engine::DebugDrawList::kArcSegments + 2));
    // Its first edge: 45 degrees right of +z (the agent's facing), the view distance long.
    const Vec3 edge = debug.lines()[0].to - debug.lines()[0].from;
    EXPECT_NEAR(edge.length(), 8.0f, 1e-3f);
    // With "fov" 90 each edge is 45 degrees off +z, so its x and z parts are equal in size; abs
    // leaves the side open.
    EXPECT_NEAR(std::abs(edge.x), edge.z, 1e-3f);

    // About 4.1 units away and 14 degrees off the facing, inside the cone of 8 units and 45
    // degrees, and in front of the pillar, which begins at z = 4.5.
    player->setPosition({1, 1, 4});
    // Two frames, as the chase begins only in the frame after the one that first sees the player.
    test.runFrames(2);
    ASSERT_EQ(debug.labels().size(), 1u);
    EXPECT_EQ(debug.labels()[0].text, "Agent: chasing");
}

}  // namespace
}  // namespace enemy::testing
