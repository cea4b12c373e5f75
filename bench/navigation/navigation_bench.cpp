// Bake time of generated-looking floor plans, and the cost of one crowd update beside that of
// a bare DetourCrowd given the same orders.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/crowd.h"
#include "platform/navigation/internal/baked_nav_mesh.h"
#include "platform/navigation/internal/crowd_tuning.h"
#include "platform/navigation/navigation_surface.h"

namespace {

using engine::Crowd;
using engine::CrowdAgentHandle;
using engine::CrowdAgentSettings;
using engine::GeometryRole;
using engine::NavigationGeometry;
using engine::NavigationSurface;
using engine::Vec3;

// A square dungeon cut into square cells, a room in each and a corridor to each neighbour,
// with walls built from one-unit pieces as the level builder places them.
constexpr float kCell = 20.0f;
constexpr float kRoomMargin = 3.0f;  // room edge to cell edge
constexpr float kCorridorHalfWidth = 1.5f;
constexpr float kWallHeight = 3.0f;
constexpr float kWallHalfThickness = 0.1f;

struct FloorPlanBuilder {
    NavigationGeometry geometry;

    void floor(float x0, float z0, float x1, float z1) {
        require(geometry.addQuad({x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0},
                                 GeometryRole::Walkable));
    }
    // Unit wall pieces along z = const from x0 to x1, leaving out [gap0, gap1).
    void wallAlongX(float z, float x0, float x1, float gap0 = 0, float gap1 = 0) {
        for (float x = x0; x < x1; x += 1.0f) {
            if (x >= gap0 && x < gap1) {
                continue;
            }
            require(geometry.addBox({x, 0, z - kWallHalfThickness},
                                    {x + 1, kWallHeight, z + kWallHalfThickness},
                                    GeometryRole::Obstacle));
        }
    }
    void wallAlongZ(float x, float z0, float z1, float gap0 = 0, float gap1 = 0) {
        for (float z = z0; z < z1; z += 1.0f) {
            if (z >= gap0 && z < gap1) {
                continue;
            }
            require(geometry.addBox({x - kWallHalfThickness, 0, z},
                                    {x + kWallHalfThickness, kWallHeight, z + 1},
                                    GeometryRole::Obstacle));
        }
    }
    static void require(bool added) {
        if (!added) {
            throw std::logic_error("benchmark geometry refused");
        }
    }
};

NavigationGeometry dungeon(float size) {
    FloorPlanBuilder plan;
    const int cells = static_cast<int>(size / kCell);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const float x0 = static_cast<float>(column) * kCell + kRoomMargin;
            const float z0 = static_cast<float>(row) * kCell + kRoomMargin;
            const float x1 = x0 + kCell - 2 * kRoomMargin;
            const float z1 = z0 + kCell - 2 * kRoomMargin;
            const float midX = (x0 + x1) / 2;
            const float midZ = (z0 + z1) / 2;
            const bool east = column + 1 < cells;
            const bool north = row + 1 < cells;
            const bool west = column > 0;
            const bool south = row > 0;
            plan.floor(x0, z0, x1, z1);
            const float doorX0 = midX - kCorridorHalfWidth;
            const float doorX1 = midX + kCorridorHalfWidth;
            const float doorZ0 = midZ - kCorridorHalfWidth;
            const float doorZ1 = midZ + kCorridorHalfWidth;
            plan.wallAlongX(z0, x0, x1, south ? doorX0 : 0, south ? doorX1 : 0);
            plan.wallAlongX(z1, x0, x1, north ? doorX0 : 0, north ? doorX1 : 0);
            plan.wallAlongZ(x0, z0, z1, west ? doorZ0 : 0, west ? doorZ1 : 0);
            plan.wallAlongZ(x1, z0, z1, east ? doorZ0 : 0, east ? doorZ1 : 0);
            if (east) {
                plan.floor(x1, doorZ0, x1 + 2 * kRoomMargin, doorZ1);
                plan.wallAlongX(doorZ0, x1, x1 + 2 * kRoomMargin);
                plan.wallAlongX(doorZ1, x1, x1 + 2 * kRoomMargin);
            }
            if (north) {
                plan.floor(doorX0, z1, doorX1, z1 + 2 * kRoomMargin);
                plan.wallAlongZ(doorX0, z1, z1 + 2 * kRoomMargin);
                plan.wallAlongZ(doorX1, z1, z1 + 2 * kRoomMargin);
            }
        }
    }
    return plan.geometry;
}

// Arguments: dungeon side in world units, bake worker threads (0 = one per core). The CPU
// time is the whole process's, the bake workers' included, so that one thread and one per
// core can be compared by the work they do as well as by the time they take.
void BM_BakeDungeon(benchmark::State& state) {
    const NavigationGeometry geometry = dungeon(static_cast<float>(state.range(0)));
    engine::NavigationBakeSettings settings;
    settings.workerThreads = static_cast<int>(state.range(1));
    NavigationSurface surface;
    for (auto _ : state) {
        const auto result = surface.bake(geometry, settings);
        if (!result.ok()) {
            state.SkipWithError(result.error().c_str());
            return;
        }
        state.counters["polygons"] = result.value().polygonCount;
        state.counters["tiles"] = result.value().tileCount;
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
}
BENCHMARK(BM_BakeDungeon)
    ->Args({200, 1})
    ->Args({200, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BakeDungeon)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A room centre's point, for agents and their destinations.
Vec3 roomCentre(int cells, int index) {
    const float half = kCell / 2;
    return {static_cast<float>(index % cells) * kCell + half, 0,
            static_cast<float>(index / cells) * kCell + half};
}

// The crowd cases: a 200 x 200 dungeon whose agents start spread over the rooms and walk to
// rooms far away. Both crowds plan every route with their agents standing still, walk for
// two seconds, and are then timed walking their planned routes.
constexpr float kCrowdDungeonSide = 200.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kWalkingSpeed = 3.5f;
constexpr int kMostPlanningFrames = 60 * 600;
constexpr int kWalkingFrames = 120;
constexpr int kTimedFrames = 600;

struct CrowdOrders {
    std::vector<Vec3> starts;
    std::vector<Vec3> targets;
};

CrowdOrders crowdOrders(int agents) {
    const int cells = static_cast<int>(kCrowdDungeonSide / kCell);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
    CrowdOrders orders;
    for (int i = 0; i < agents; ++i) {
        const int room = i % (cells * cells);
        orders.starts.push_back(roomCentre(cells, room) + Vec3(offset(random), 0, offset(random)));
        orders.targets.push_back(roomCentre(cells, cells * cells - 1 - room) +
                                 Vec3(offset(random), 0, offset(random)));
    }
    return orders;
}

/// The agent the crowd cases use, standing still until the routes are planned.
CrowdAgentSettings standingAgent(Vec3 at) {
    CrowdAgentSettings settings;
    settings.position = at;
    settings.maxSpeed = 0.0f;
    return settings;
}

void BM_CrowdUpdate(benchmark::State& state) {
    NavigationSurface surface;
    if (!surface.bake(dungeon(kCrowdDungeonSide)).ok()) {
        state.SkipWithError("bake failed");
        return;
    }
    Crowd crowd(surface);
    const CrowdOrders orders = crowdOrders(static_cast<int>(state.range(0)));
    std::vector<CrowdAgentHandle> agents;
    for (std::size_t i = 0; i < orders.starts.size(); ++i) {
        agents.push_back(crowd.addAgent(standingAgent(orders.starts[i])));
        if (!crowd.setDestination(agents.back(), orders.targets[i])) {
            state.SkipWithError("destination off the surface");
            return;
        }
    }
    int planningFrames = 0;
    for (; crowd.planningCount() > 0 && planningFrames < kMostPlanningFrames; ++planningFrames)
        crowd.update(kFrame);
    for (const CrowdAgentHandle agent : agents)
        crowd.setMaxSpeed(agent, kWalkingSpeed);
    for (int frame = 0; frame < kWalkingFrames; ++frame)
        crowd.update(kFrame);
    state.counters["planningFrames"] = planningFrames;
    state.counters["planningBefore"] = static_cast<double>(crowd.planningCount());
    for (auto _ : state)
        crowd.update(kFrame);
    state.counters["planningAfter"] = static_cast<double>(crowd.planningCount());
}

struct DetourCrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

int detourPlanningCount(dtCrowd& crowd) {
    int planning = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
        const unsigned char target = crowd.getAgent(i)->targetState;
        planning += target == DT_CROWDAGENT_TARGET_REQUESTING ||
                    target == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                    target == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
    }
    return planning;
}

// The same orders to a bare DetourCrowd on the same surface, with the crowd's tuning (agent
// parameters, avoidance quality, capacity), every agent steering with all of the crowd's
// flags in every step, and Detour planning the routes.
void BM_DetourCrowdUpdate(benchmark::State& state) {
    NavigationSurface surface;
    if (!surface.bake(dungeon(kCrowdDungeonSide)).ok()) {
        state.SkipWithError("bake failed");
        return;
    }
    const CrowdOrders orders = crowdOrders(static_cast<int>(state.range(0)));
    int capacity = engine::navigation_internal::kInitialCapacity;
    while (static_cast<std::size_t>(capacity) < orders.starts.size())
        capacity *= 2;
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd->init(capacity, engine::navigation_internal::kInitialMaxRadius,
                     engine::navigation_internal::bakedMeshOf(surface)->mesh.get())) {
        state.SkipWithError("no Detour crowd");
        return;
    }
    const dtObstacleAvoidanceParams avoidance =
        engine::navigation_internal::crowdAvoidanceParams(*crowd->getObstacleAvoidanceParams(0));
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    const dtNavMeshQuery& query = *crowd->getNavMeshQuery();
    const dtQueryFilter& filter = *crowd->getFilter(0);
    float extents[3];
    engine::navigation_internal::toDetour(NavigationSurface::kEndpointSearchExtents, extents);
    const auto snap = [&](Vec3 point, dtPolyRef& polygon, float* nearest) {
        float at[3];
        engine::navigation_internal::toDetour(point, at);
        return dtStatusSucceed(query.findNearestPoly(at, extents, &filter, &polygon, nearest)) &&
               polygon != 0;
    };
    for (std::size_t i = 0; i < orders.starts.size(); ++i) {
        dtPolyRef polygon = 0;
        float start[3];
        float target[3];
        const dtCrowdAgentParams params =
            engine::navigation_internal::detourAgentParams(standingAgent(orders.starts[i]));
        const int agent = snap(orders.starts[i], polygon, start) ? crowd->addAgent(start, &params) : -1;
        if (agent < 0 || !snap(orders.targets[i], polygon, target) ||
            !crowd->requestMoveTarget(agent, polygon, target)) {
            state.SkipWithError("an agent or its destination is off the surface");
            return;
        }
    }
    int planningFrames = 0;
    for (; detourPlanningCount(*crowd) > 0 && planningFrames < kMostPlanningFrames; ++planningFrames)
        crowd->update(kFrame, nullptr);
    for (int i = 0; i < crowd->getAgentCount(); ++i) {
        dtCrowdAgentParams params = crowd->getAgent(i)->params;
        params.maxSpeed = kWalkingSpeed;
        crowd->updateAgentParameters(i, &params);
    }
    for (int frame = 0; frame < kWalkingFrames; ++frame)
        crowd->update(kFrame, nullptr);
    state.counters["planningFrames"] = planningFrames;
    state.counters["planningBefore"] = detourPlanningCount(*crowd);
    for (auto _ : state)
        crowd->update(kFrame, nullptr);
    state.counters["planningAfter"] = detourPlanningCount(*crowd);
}

// Side by side: the crowd's own cost against a bare Detour crowd given the same orders.
#define GLOOM_CROWD_CASES(name)                                                                  \
    BENCHMARK(name)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1000)                 \
        ->Unit(benchmark::kMicrosecond)                                                          \
        ->Iterations(kTimedFrames)
GLOOM_CROWD_CASES(BM_CrowdUpdate);
GLOOM_CROWD_CASES(BM_DetourCrowdUpdate);

}  // namespace

BENCHMARK_MAIN();
