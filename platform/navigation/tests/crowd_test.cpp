#include "platform/navigation/crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/navigation/navigation_surface.h"
#include "platform/navigation/tests/floor_plan.h"

namespace engine {
namespace {

using navigation_test::FloorPlan;

constexpr float kFrame = 1.0f / 60.0f;

float horizontalDistance(Vec3 a, Vec3 b) {
    return Vec3::distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

/// Steps `crowd` a frame at a time until `done` holds or `seconds` have passed; returns the
/// time taken.
float runUntil(Crowd& crowd, float seconds, const std::function<bool()>& done) {
    float elapsed = 0.0f;
    while (elapsed < seconds && !done()) {
        crowd.update(kFrame);
        elapsed += kFrame;
    }
    return elapsed;
}

/// runUntil `agent` has arrived.
float runUntilArrived(Crowd& crowd, CrowdAgentHandle agent, float seconds) {
    return runUntil(crowd, seconds,
                    [&] { return crowd.state(agent)->motion == CrowdAgentMotion::Arrived; });
}

class CrowdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto result = surface.bake(FloorPlan::build());
        ASSERT_TRUE(result.ok()) << result.error();
    }

    CrowdAgentHandle addAgent(Vec3 position, float speed = 3.5f) {
        CrowdAgentSettings settings;
        settings.position = position;
        settings.maxSpeed = speed;
        return crowd.addAgent(settings);
    }

    /// Steps frames until `done` holds or `seconds` have passed; returns the time taken.
    float runUntil(float seconds, const std::function<bool()>& done) {
        return engine::runUntil(crowd, seconds, done);
    }

    void run(float seconds) {
        runUntil(seconds, [] { return false; });
    }

    CrowdAgentMotion motion(CrowdAgentHandle agent) const { return crowd.state(agent)->motion; }

    NavigationSurface surface;
    Crowd crowd{surface};
};

TEST_F(CrowdTest, WalksToAnotherRoomThroughTheCorridorAtItsSpeed) {
    const Vec3 start{2, 0, 2};
    const Vec3 goal{28, 0, 8};
    const CrowdAgentHandle agent = addAgent(start, 4.0f);
    ASSERT_TRUE(agent);
    const auto placed = crowd.state(agent);
    ASSERT_TRUE(placed && placed->onSurface);
    EXPECT_NEAR(horizontalDistance(placed->position, start), 0.0f, 1e-3f);

    ASSERT_TRUE(crowd.setDestination(agent, goal));
    const float routeLength = surface.findPath(start, goal)->length();
    crowd.update(kFrame);
    EXPECT_NEAR(*crowd.remainingDistance(agent), routeLength, 0.3f);

    bool leftTheCorridor = false;
    const float taken = runUntil(30.0f, [&] {
        const Vec3 p = *crowd.position(agent);
        if (p.x > 10.5f && p.x < 19.5f && (p.z < 4.0f || p.z > 6.0f)) {
            leftTheCorridor = true;
        }
        return motion(agent) == CrowdAgentMotion::Arrived;
    });
    EXPECT_FALSE(leftTheCorridor);
    EXPECT_EQ(motion(agent), CrowdAgentMotion::Arrived);
    EXPECT_LT(horizontalDistance(*crowd.position(agent), goal), 0.1f + 1e-3f);
    // Full speed along the route, plus speeding up, the slow approach at the end and some
    // care in the corridor, which leaves the agent little room.
    const float atSpeed = routeLength / 4.0f;
    EXPECT_GT(taken, atSpeed);
    EXPECT_LT(taken, atSpeed * 1.25f);
    EXPECT_LE(*crowd.remainingDistance(agent), 0.1f);
}

TEST_F(CrowdTest, AgentsInSingleFileKeepTheirSpeedThroughTheNarrowCorridor) {
    // Each one steers around the one ahead between walls barely wider than both; neither may
    // slow to a crawl looking for a velocity clear of all of them.
    const Vec3 goal{28, 0, 5};
    const CrowdAgentHandle leader = addAgent({8, 0, 5}, 4.0f);
    const CrowdAgentHandle follower = addAgent({6.5f, 0, 5}, 4.0f);
    ASSERT_TRUE(crowd.setDestination(leader, goal));
    ASSERT_TRUE(crowd.setDestination(follower, goal + Vec3(0, 0, 2)));
    const float route = surface.findPath({6.5f, 0, 5}, goal + Vec3(0, 0, 2))->length();
    const float taken =
        runUntil(20.0f, [&] { return motion(follower) == CrowdAgentMotion::Arrived; });
    EXPECT_EQ(motion(follower), CrowdAgentMotion::Arrived);
    EXPECT_LT(taken, route / 4.0f * 1.3f);
}

TEST_F(CrowdTest, ChangingTheSpeedChangesProgress) {
    const CrowdAgentHandle agent = addAgent({1, 0, 5}, 2.0f);
    ASSERT_TRUE(crowd.setDestination(agent, {29, 0, 5}));
    run(1.0f);
    const float slowStart = crowd.position(agent)->x;
    run(1.0f);
    const float slowSecond = crowd.position(agent)->x - slowStart;

    ASSERT_TRUE(crowd.setMaxSpeed(agent, 6.0f));
    EXPECT_EQ(crowd.state(agent)->maxSpeed, 6.0f);
    run(1.0f);  // speeding up
    const float fastStart = crowd.position(agent)->x;
    run(1.0f);
    const float fastSecond = crowd.position(agent)->x - fastStart;

    EXPECT_NEAR(slowSecond, 2.0f, 0.1f);
    EXPECT_NEAR(fastSecond, 6.0f, 0.3f);
    EXPECT_NEAR(crowd.state(agent)->velocity.length(), 6.0f, 0.3f);

    ASSERT_TRUE(crowd.setMaxSpeed(agent, 0.0f));
    run(2.0f);
    const float halted = crowd.position(agent)->x;
    run(1.0f);
    EXPECT_NEAR(crowd.position(agent)->x, halted, 1e-3f);
    EXPECT_FALSE(crowd.setMaxSpeed(agent, -1.0f));
    EXPECT_FALSE(crowd.setMaxSpeed(agent, std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(CrowdTest, AgentsWalkUpToABlockerAndNoFurtherUntilItGoes) {
    // A person 1.8 tall with a radius of 0.4 stands in the way across the west room.
    const CrowdBlocker person{{5, 0, 5}, 0.4f, 1.8f};
    const CrowdAgentHandle agent = addAgent({2, 0, 5}, 4.0f);
    const float reach = CrowdAgentSettings{}.radius + person.radius;
    crowd.setBlockers({person});
    ASSERT_TRUE(crowd.setDestination(agent, {8, 0, 5}));
    float nearest = 100.0f;
    runUntil(3.0f, [&] {
        nearest = std::min(nearest, horizontalDistance(*crowd.position(agent), person.base));
        return false;
    });
    EXPECT_GT(nearest, reach - 1e-3f) << "never walks into it";
    EXPECT_LT(horizontalDistance(*crowd.position(agent), person.base), reach + 0.05f)
        << "came up to it";
    EXPECT_NE(motion(agent), CrowdAgentMotion::Arrived);
    EXPECT_TRUE(crowd.state(agent)->destination) << "the destination is kept";

    struct Case {
        const char* what;
        std::vector<CrowdBlocker> blockers;
    };
    const Case cases[] = {
        {"a blocker above the agent's head", {{{5, 2.5f, 5}, 0.4f, 1.8f}}},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(crowd.teleport(agent, {2, 0, 5}));
        crowd.setBlockers(c.blockers);
        runUntil(5.0f, [&] { return motion(agent) == CrowdAgentMotion::Arrived; });
        EXPECT_EQ(motion(agent), CrowdAgentMotion::Arrived) << "walks on through";
    }
}

TEST_F(CrowdTest, StopHaltsAtOnceAndForgetsTheDestination) {
    const CrowdAgentHandle agent = addAgent({1, 0, 5}, 4.0f);
    ASSERT_TRUE(crowd.setDestination(agent, {29, 0, 5}));
    run(1.5f);
    ASSERT_GT(crowd.state(agent)->velocity.length(), 3.0f);

    ASSERT_TRUE(crowd.stop(agent));
    const CrowdAgentState stopped = *crowd.state(agent);
    EXPECT_EQ(stopped.velocity, Vec3::zero());
    EXPECT_EQ(stopped.motion, CrowdAgentMotion::Idle);
    EXPECT_FALSE(stopped.destination.has_value());
    EXPECT_FALSE(crowd.remainingDistance(agent).has_value());
    run(1.0f);
    EXPECT_LT(Vec3::distance(*crowd.position(agent), stopped.position), 1e-3f);
}

TEST_F(CrowdTest, FollowsADestinationRenewedEveryFrame) {
    // A chaser renews its quarry's position every frame while the quarry walks along the
    // far room; it must still get through the corridor and catch up.
    const CrowdAgentHandle chaser = addAgent({2, 0, 8}, 5.0f);
    Vec3 quarry{28, 0, 1};
    float elapsed = 0.0f;
    bool planningForever = true;
    while (elapsed < 20.0f && horizontalDistance(*crowd.position(chaser), quarry) > 0.5f) {
        quarry.z = std::min(9.0f, 1.0f + elapsed * 0.5f);
        ASSERT_TRUE(crowd.setDestination(chaser, quarry));
        crowd.update(kFrame);
        elapsed += kFrame;
        planningForever = planningForever && motion(chaser) == CrowdAgentMotion::Planning;
    }
    EXPECT_FALSE(planningForever);
    EXPECT_LE(horizontalDistance(*crowd.position(chaser), quarry), 0.5f);
    EXPECT_LT(elapsed, 12.0f);
}

TEST_F(CrowdTest, TheSameDestinationRenewedEveryFrameIsFollowedThroughInterruptions) {
    // A wanderer renews one target every frame. Whatever happens to the agent or the surface
    // meanwhile, the renewed target must still bring it there.
    struct Interruption {
        const char* what;
        std::function<void(Crowd&, NavigationSurface&, CrowdAgentHandle)> happen;
    };
    const Interruption interruptions[] = {
        {"rebake",
         [](Crowd&, NavigationSurface& floor, CrowdAgentHandle) {
             NavigationBakeSettings finer;
             finer.cellSize = 0.15f;
             ASSERT_TRUE(floor.bake(FloorPlan::build(), finer).ok());
         }},
        {"teleport into the other room",
         [](Crowd& agents, NavigationSurface&, CrowdAgentHandle agent) {
             ASSERT_TRUE(agents.teleport(agent, {25, 0, 8}));
         }},
        {"stop", [](Crowd& agents, NavigationSurface&,
                    CrowdAgentHandle agent) { ASSERT_TRUE(agents.stop(agent)); }},
    };
    const Vec3 goal{5, 0, 8};
    for (const Interruption& interruption : interruptions) {
        SCOPED_TRACE(interruption.what);
        const CrowdAgentHandle agent = addAgent({25, 0, 2}, 5.0f);
        float elapsed = 0.0f;
        bool interrupted = false;
        while (elapsed < 15.0f && motion(agent) != CrowdAgentMotion::Arrived) {
            if (!interrupted && elapsed > 1.0f) {
                interruption.happen(crowd, surface, agent);
                interrupted = true;
            }
            ASSERT_TRUE(crowd.setDestination(agent, goal));
            crowd.update(kFrame);
            elapsed += kFrame;
        }
        EXPECT_TRUE(interrupted);
        EXPECT_EQ(motion(agent), CrowdAgentMotion::Arrived);
        EXPECT_LT(horizontalDistance(*crowd.position(agent), goal), 0.2f);
        ASSERT_TRUE(crowd.removeAgent(agent));
    }
}

TEST_F(CrowdTest, NeighboursNeitherKeepAgentsFromArrivingNorOverlap) {
    const CrowdAgentHandle idle = addAgent({5, 0, 5});
    const CrowdAgentHandle comer = addAgent({2, 0, 2});
    ASSERT_TRUE(crowd.setDestination(comer, {5, 0, 7}));  // two units from the idle one
    runUntil(5.0f, [&] { return motion(comer) == CrowdAgentMotion::Arrived; });
    EXPECT_EQ(motion(comer), CrowdAgentMotion::Arrived);

    // Sent to the very spot where the idle one stands, it ends up beside it, not inside it.
    ASSERT_TRUE(crowd.setDestination(comer, *crowd.position(idle)));
    run(3.0f);
    EXPECT_GT(horizontalDistance(*crowd.position(comer), *crowd.position(idle)), 0.9f);
}

TEST_F(CrowdTest, AgentsOnCollisionCoursesStepAsideAndPassAtSpeed) {
    // Walking into each other, each sees the other coming early enough to swerve: neither
    // stops dead, and their bodies barely touch as they pass.
    struct Meeting {
        const char* name;
        Vec3 fromA, toA, fromB, toB;
    };
    const Meeting meetings[] = {
        {"head-on", {1, 0, 5}, {9, 0, 5}, {9, 0, 5}, {1, 0, 5}},
        {"crossing", {1, 0, 5}, {9, 0, 5}, {5, 0, 1}, {5, 0, 9}},
    };
    for (const Meeting& m : meetings) {
        SCOPED_TRACE(m.name);
        const CrowdAgentHandle a = addAgent(m.fromA);
        const CrowdAgentHandle b = addAgent(m.fromB);
        ASSERT_TRUE(crowd.setDestination(a, m.toA));
        ASSERT_TRUE(crowd.setDestination(b, m.toB));
        float closest = std::numeric_limits<float>::max();
        const float taken = runUntil(10.0f, [&] {
            closest = std::min(closest, horizontalDistance(*crowd.position(a), *crowd.position(b)));
            return motion(a) == CrowdAgentMotion::Arrived && motion(b) == CrowdAgentMotion::Arrived;
        });
        EXPECT_EQ(motion(a), CrowdAgentMotion::Arrived);
        EXPECT_EQ(motion(b), CrowdAgentMotion::Arrived);
        EXPECT_GT(closest, 0.9f);
        EXPECT_LT(taken, Vec3::distance(m.fromA, m.toA) / 3.5f * 1.5f);
        ASSERT_TRUE(crowd.removeAgent(a));
        ASSERT_TRUE(crowd.removeAgent(b));
    }
}

/// A 60 x 60 floor split by a wall from z 0 to 50 at x 30, baked in small tiles so that
/// routes round the wall cross many polygons.
void bakeLongWallField(NavigationSurface& surface) {
    NavigationGeometry geometry;
    navigation_test::addFloor(geometry, {0, 0, 60, 60});
    navigation_test::addWall(geometry, {30, 0, 30, 50});
    NavigationBakeSettings smallTiles;
    smallTiles.tileSize = 16;
    ASSERT_TRUE(surface.bake(geometry, smallTiles).ok());
}

TEST(CrowdChase, AQuarryRenewedEveryFrameIsFollowedRoundALongWall) {
    // Chaser and quarry stand a few units apart on either side of a long wall: the route
    // leads away from the quarry to the wall's end and back, and a search that expands
    // towards the quarry has to cover much of the field before it finds that. The crowd
    // spreads such a search over several steps; a destination renewed every frame, as a
    // chaser renews its quarry's position, must not restart it each time.
    NavigationSurface surface;
    ASSERT_NO_FATAL_FAILURE(bakeLongWallField(surface));
    Crowd crowd(surface);
    CrowdAgentSettings settings;
    settings.position = {27, 0, 2};
    settings.maxSpeed = 6.0f;
    const CrowdAgentHandle chaser = crowd.addAgent(settings);

    const auto quarryAt = [](float seconds) { return Vec3{33, 0, 3.0f + std::sin(seconds)}; };
    const float route = surface.findPath(settings.position, quarryAt(0))->length();
    ASSERT_GT(route, 90.0f);
    float elapsed = 0.0f;
    while (elapsed < 1.5f * route / settings.maxSpeed &&
           horizontalDistance(*crowd.position(chaser), quarryAt(elapsed)) > 0.5f) {
        ASSERT_TRUE(crowd.setDestination(chaser, quarryAt(elapsed)));
        crowd.update(kFrame);
        elapsed += kFrame;
    }
    EXPECT_LE(horizontalDistance(*crowd.position(chaser), quarryAt(elapsed)), 0.5f);
}

TEST(CrowdPlanning, ManyLongRoutesAskedForAtOnceArePlannedWithinAFewFrames) {
    // Thirty agents on one side of a long wall, each sent just across it: every route runs
    // round the wall's end and takes hundreds of search steps to find.
    NavigationSurface surface;
    ASSERT_NO_FATAL_FAILURE(bakeLongWallField(surface));
    Crowd crowd(surface);
    std::vector<CrowdAgentHandle> agents;
    for (int i = 0; i < 30; ++i) {
        CrowdAgentSettings settings;
        settings.position = {static_cast<float>(2 + (i % 6) * 4), 0,
                             static_cast<float>(2 + (i / 6) * 4)};
        agents.push_back(crowd.addAgent(settings));
        ASSERT_TRUE(crowd.setDestination(agents.back(), settings.position + Vec3(30, 0, 0)));
    }
    crowd.update(kFrame);
    EXPECT_GT(crowd.planningCount(), 0u) << "one frame's share plans only some of the routes";
    for (int frame = 1; frame < 10; ++frame) {
        crowd.update(kFrame);
    }
    EXPECT_EQ(crowd.planningCount(), 0u);
    for (const CrowdAgentHandle agent : agents) {
        EXPECT_EQ(crowd.state(agent)->motion, CrowdAgentMotion::Moving);
        EXPECT_GT(*crowd.remainingDistance(agent), 60.0f);
    }
}

TEST(CrowdPlanning, AMovedDestinationIsDraggedWhileOneBeyondAWallIsPlannedAnew) {
    // Thirty far orders spend the frame's planning share first, so a destination that had to
    // be planned afresh would wait for a route (Planning); one that can be dragged along the
    // floor keeps its route and walks on.
    NavigationSurface surface;
    ASSERT_NO_FATAL_FAILURE(bakeLongWallField(surface));
    Crowd crowd(surface);
    CrowdAgentSettings watchedSettings;
    watchedSettings.position = {10, 0, 56};
    const CrowdAgentHandle watched = crowd.addAgent(watchedSettings);
    ASSERT_TRUE(crowd.setDestination(watched, {20, 1, 56}));
    crowd.update(kFrame);
    ASSERT_EQ(crowd.state(watched)->motion, CrowdAgentMotion::Moving);

    const auto spendThePlanningShare = [&] {
        for (int i = 0; i < 30; ++i) {
            CrowdAgentSettings settings;
            settings.position = {static_cast<float>(2 + (i % 6) * 4), 0,
                                 static_cast<float>(2 + (i / 6) * 4)};
            ASSERT_TRUE(
                crowd.setDestination(crowd.addAgent(settings), settings.position + Vec3(30, 0, 0)));
        }
    };
    // From a nudge far below a centimetre to a couple of units over open floor.
    for (const float nudge : {0.004f, 0.3f, 2.0f}) {
        SCOPED_TRACE(nudge);
        spendThePlanningShare();
        const Vec3 target = *crowd.state(watched)->destination + Vec3(nudge, 1, 0);
        ASSERT_TRUE(crowd.setDestination(watched, target));
        const CrowdAgentState dragged = *crowd.state(watched);
        EXPECT_EQ(dragged.motion, CrowdAgentMotion::Moving);
        EXPECT_NEAR(dragged.destination->x, target.x, 1e-3f);
        EXPECT_NEAR(dragged.destination->y, 0.0f, 0.2f) << "on the floor";
        EXPECT_NEAR(*crowd.remainingDistance(watched),
                    horizontalDistance(*crowd.position(watched), target), 0.05f);
        crowd.update(kFrame);
    }

    spendThePlanningShare();
    ASSERT_TRUE(crowd.setDestination(watched, {35, 0, 2}));  // behind the wall
    EXPECT_EQ(crowd.state(watched)->motion, CrowdAgentMotion::Planning);
    EXPECT_LT(runUntilArrived(crowd, watched, 30.0f), 30.0f);
}

TEST_F(CrowdTest, UnreachableDestinationEndsAtTheClosestReachablePoint) {
    const CrowdAgentHandle agent = addAgent({25, 0, 5}, 5.0f);
    ASSERT_TRUE(crowd.setDestination(agent, {43, 0, 3}));  // the closet
    run(5.0f);
    const CrowdAgentState state = *crowd.state(agent);
    EXPECT_NE(state.motion, CrowdAgentMotion::Arrived);
    EXPECT_GT(state.position.x, 28.5f);
    EXPECT_LT(state.position.x, 30.0f);
    EXPECT_NEAR(*crowd.remainingDistance(agent), 43.0f - state.position.x, 0.5f);
}

TEST_F(CrowdTest, AnUnreachableDestinationRenewedEveryFrameKeepsTheAgentAtTheClosestPoint) {
    // The quarry paces about in the closet; the route to it stays cut short at the east
    // room's wall, and the chaser waits there until the quarry can be reached again.
    const CrowdAgentHandle agent = addAgent({25, 0, 5}, 5.0f);
    float elapsed = 0.0f;
    Vec3 quarry;
    while (elapsed < 5.0f) {
        quarry = {43, 0, 3.0f + std::sin(elapsed * 3.0f)};
        ASSERT_TRUE(crowd.setDestination(agent, quarry));
        crowd.update(kFrame);
        elapsed += kFrame;
    }
    const CrowdAgentState waiting = *crowd.state(agent);
    EXPECT_EQ(waiting.motion, CrowdAgentMotion::Moving);
    EXPECT_GT(waiting.position.x, 28.5f);
    EXPECT_LT(waiting.position.x, 30.0f);
    EXPECT_NEAR(waiting.destination->z, quarry.z, 1e-3f);

    const Vec3 reachable{22, 0, 8};
    ASSERT_TRUE(crowd.setDestination(agent, reachable));
    const float taken = runUntil(5.0f, [&] { return motion(agent) == CrowdAgentMotion::Arrived; });
    EXPECT_LT(taken, 3.0f);
}

TEST_F(CrowdTest, DestinationsOffTheSurfaceAreRefused) {
    const CrowdAgentHandle agent = addAgent({5, 0, 5});
    ASSERT_TRUE(crowd.setDestination(agent, {8, 0, 8}));
    EXPECT_FALSE(crowd.setDestination(agent, {15, 0, 1}));  // between the rooms, far from both
    EXPECT_FALSE(crowd.setDestination(agent, {std::numeric_limits<float>::infinity(), 0, 0}));
    EXPECT_NEAR(crowd.state(agent)->destination->x, 8.0f, 1e-3f) << "the old one stays";
}

TEST_F(CrowdTest, StaleAndNullHandlesAreDetected) {
    const CrowdAgentHandle removed = addAgent({5, 0, 5});
    ASSERT_TRUE(crowd.removeAgent(removed));
    const CrowdAgentHandle reused = addAgent({25, 0, 5});
    ASSERT_EQ(reused.index, removed.index);
    EXPECT_NE(reused, removed);

    for (const CrowdAgentHandle stale : {removed, CrowdAgentHandle{}, CrowdAgentHandle{99, 1}}) {
        EXPECT_FALSE(crowd.contains(stale));
        EXPECT_FALSE(crowd.setDestination(stale, {8, 0, 8}));
        EXPECT_FALSE(crowd.setMaxSpeed(stale, 1.0f));
        EXPECT_FALSE(crowd.stop(stale));
        EXPECT_FALSE(crowd.teleport(stale, {8, 0, 8}));
        EXPECT_FALSE(crowd.position(stale).has_value());
        EXPECT_FALSE(crowd.state(stale).has_value());
        EXPECT_FALSE(crowd.removeAgent(stale));
    }
    EXPECT_TRUE(crowd.contains(reused));
    EXPECT_NEAR(crowd.position(reused)->x, 25.0f, 1e-3f);
    EXPECT_EQ(crowd.agentCount(), 1u);
}

TEST_F(CrowdTest, InvalidSettingsMakeNoAgent) {
    const auto with = [](auto change) {
        CrowdAgentSettings settings;
        settings.position = {5, 0, 5};
        change(settings);
        return settings;
    };
    const CrowdAgentSettings invalid[] = {
        with([](auto& s) { s.radius = 0; }),
        with([](auto& s) { s.radius = 1000; }),
        with([](auto& s) { s.maxSpeed = -1; }),
        with([](auto& s) { s.acceleration = std::numeric_limits<float>::infinity(); }),
        with([](auto& s) { s.position.y = std::numeric_limits<float>::quiet_NaN(); }),
    };
    for (const CrowdAgentSettings& settings : invalid) {
        EXPECT_TRUE(settings.validationError().has_value());
        EXPECT_TRUE(crowd.addAgent(settings).isNull());
    }
    EXPECT_EQ(crowd.agentCount(), 0u);
}

TEST_F(CrowdTest, TeleportMovesAtOnceAndKeepsTheDestination) {
    const CrowdAgentHandle agent = addAgent({2, 0, 5});
    ASSERT_TRUE(crowd.setDestination(agent, {28, 0, 5}));
    run(0.5f);
    ASSERT_TRUE(crowd.teleport(agent, {22, 1, 5}));
    EXPECT_NEAR(crowd.position(agent)->x, 22.0f, 1e-3f);
    EXPECT_LT(crowd.position(agent)->y, 0.2f) << "snapped down onto the floor";
    const float taken = runUntil(5.0f, [&] { return motion(agent) == CrowdAgentMotion::Arrived; });
    EXPECT_LT(taken, 3.0f);
}

TEST_F(CrowdTest, UpdateIgnoresNonsenseTimeAndSplitsLongFrames) {
    const CrowdAgentHandle agent = addAgent({1, 0, 5}, 4.0f);
    ASSERT_TRUE(crowd.setDestination(agent, {29, 0, 5}));
    crowd.update(kFrame);  // plan
    const Vec3 before = *crowd.position(agent);
    for (const float nonsense : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()}) {
        crowd.update(nonsense);
    }
    EXPECT_EQ(*crowd.position(agent), before);

    // A one-second hitch moves the agent on as far as one second of frames would, and
    // along the corridor rather than through a wall.
    crowd.update(1.0f);
    const float hitch = crowd.position(agent)->x - before.x;
    EXPECT_NEAR(hitch, 4.0f - 0.5f * 4.0f * 4.0f / 8.0f, 0.4f);  // minus the speeding up
}

TEST_F(CrowdTest, GrowsPastAThousandAgentsWithoutDisturbingThoseWalking) {
    // An open field with a long wall across it, so the walker's route bends round its end.
    NavigationSurface field;
    NavigationGeometry geometry;
    navigation_test::addFloor(geometry, {0, 0, 80, 80});
    navigation_test::addWall(geometry, {40, 0, 40, 60});
    ASSERT_TRUE(field.bake(geometry).ok());
    Crowd many(field);
    CrowdAgentSettings walkerSettings;
    walkerSettings.position = {30, 0, 2};
    const CrowdAgentHandle walker = many.addAgent(walkerSettings);
    ASSERT_TRUE(many.setDestination(walker, {50, 0, 2}));
    many.update(kFrame);
    ASSERT_EQ(many.state(walker)->motion, CrowdAgentMotion::Moving);
    const float remaining = *many.remainingDistance(walker);
    ASSERT_GT(remaining, 100.0f) << "round the wall's end";

    std::vector<CrowdAgentHandle> agents;
    for (int i = 0; i < 1000; ++i) {
        CrowdAgentSettings settings;
        settings.position = {2.0f + static_cast<float>(i % 38) * 2.0f, 0,
                             8.0f + static_cast<float>(i / 38) * 2.6f};
        agents.push_back(many.addAgent(settings));
        ASSERT_TRUE(agents.back());
    }
    EXPECT_EQ(many.agentCount(), 1001u);
    EXPECT_GE(many.capacity(), 1001u);
    for (const CrowdAgentHandle agent : agents) {
        ASSERT_TRUE(many.state(agent)->onSurface);
    }
    EXPECT_NEAR(many.position(agents[500])->x, 2.0f + static_cast<float>(500 % 38) * 2.0f, 1e-3f);
    // The walker kept its route through every growth: no new planning round.
    EXPECT_EQ(many.state(walker)->motion, CrowdAgentMotion::Moving);
    EXPECT_NEAR(*many.remainingDistance(walker), remaining, 1e-3f);
    many.update(kFrame);
    EXPECT_GT(many.state(walker)->velocity.length(), 0.0f);
}

TEST(CrowdSurfaceChanges, AgentsWaitForTheFirstBake) {
    NavigationSurface surface;
    Crowd crowd(surface);
    CrowdAgentSettings settings;
    settings.position = {5, 1, 5};  // an object's origin above the floor
    const CrowdAgentHandle agent = crowd.addAgent(settings);
    ASSERT_TRUE(agent);
    EXPECT_FALSE(crowd.state(agent)->onSurface);
    EXPECT_EQ(*crowd.position(agent), settings.position);
    EXPECT_FALSE(crowd.setDestination(agent, {8, 0, 8}));
    crowd.update(kFrame);

    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    EXPECT_TRUE(crowd.setDestination(agent, {8, 0, 8}));
    EXPECT_TRUE(crowd.state(agent)->onSurface);
    EXPECT_LT(crowd.position(agent)->y, 0.2f);
}

TEST(CrowdSurfaceChanges, RebakeKeepsAgentsWalking) {
    NavigationSurface surface;
    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    Crowd crowd(surface);
    CrowdAgentSettings settings;
    settings.position = {2, 0, 5};
    settings.maxSpeed = 4.0f;
    const CrowdAgentHandle agent = crowd.addAgent(settings);
    ASSERT_TRUE(crowd.setDestination(agent, {28, 0, 5}));
    for (int i = 0; i < 120; ++i) {
        crowd.update(kFrame);
    }
    const CrowdAgentState before = *crowd.state(agent);

    NavigationBakeSettings finer;
    finer.cellSize = 0.15f;
    ASSERT_TRUE(surface.bake(FloorPlan::build(), finer).ok());
    const CrowdAgentState after = *crowd.state(agent);  // read before any update
    EXPECT_LT(Vec3::distance(after.position, before.position), 0.05f);

    crowd.update(kFrame);
    const CrowdAgentState moved = *crowd.state(agent);
    EXPECT_TRUE(moved.onSurface);
    EXPECT_LT(Vec3::distance(moved.position, before.position), 0.2f);
    EXPECT_NEAR(moved.velocity.length(), before.velocity.length(), 0.5f) << "no restart";
    ASSERT_TRUE(moved.destination.has_value());
    EXPECT_NEAR(moved.destination->x, 28.0f, 1e-3f);
    runUntilArrived(crowd, agent, 10.0f);
    EXPECT_EQ(crowd.state(agent)->motion, CrowdAgentMotion::Arrived);
}

TEST(CrowdSurfaceChanges, AgentsOffANewSurfaceAreStrandedUntilItCoversThemAgain) {
    NavigationSurface surface;
    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    Crowd crowd(surface);
    CrowdAgentSettings inEast;
    inEast.position = {25, 0, 5};
    CrowdAgentSettings inWest;
    inWest.position = {5, 0, 5};
    const CrowdAgentHandle stranded = crowd.addAgent(inEast);
    const CrowdAgentHandle walker = crowd.addAgent(inWest);
    ASSERT_TRUE(crowd.setDestination(walker, {25, 0, 5}));

    ASSERT_TRUE(surface.bake(FloorPlan::build(/*withEast=*/false)).ok());
    crowd.update(kFrame);
    EXPECT_TRUE(crowd.contains(stranded));
    EXPECT_FALSE(crowd.state(stranded)->onSurface);
    EXPECT_EQ(crowd.state(stranded)->motion, CrowdAgentMotion::Idle);
    EXPECT_NEAR(crowd.position(stranded)->x, 25.0f, 1e-3f);
    EXPECT_FALSE(crowd.state(walker)->destination.has_value())
        << "the destination lay in the room that is gone";

    surface.clear();
    crowd.update(kFrame);
    EXPECT_FALSE(crowd.state(walker)->onSurface);

    ASSERT_TRUE(surface.bake(FloorPlan::build()).ok());
    ASSERT_TRUE(crowd.setDestination(stranded, {5, 0, 8}));  // beside the walker
    EXPECT_LT(runUntilArrived(crowd, stranded, 15.0f), 15.0f);
}

}  // namespace
}  // namespace engine
