// Bake time of generated-looking floor plans and the cost of one crowd update.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/navigation/crowd.h"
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

void BM_CrowdUpdate(benchmark::State& state) {
    constexpr float kSize = 200.0f;
    constexpr float kFrame = 1.0f / 60.0f;
    const int cells = static_cast<int>(kSize / kCell);
    NavigationSurface surface;
    if (!surface.bake(dungeon(kSize)).ok()) {
        state.SkipWithError("bake failed");
        return;
    }
    Crowd crowd(surface);
    // Agents start spread over the rooms and walk to rooms far away, so none arrives while
    // the update is timed.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> offset(-4.0f, 4.0f);
    const auto agents = static_cast<int>(state.range(0));
    std::vector<CrowdAgentHandle> handles;
    for (int i = 0; i < agents; ++i) {
        const int room = i % (cells * cells);
        CrowdAgentSettings settings;
        settings.position = roomCentre(cells, room) + Vec3(offset(random), 0, offset(random));
        const CrowdAgentHandle agent = crowd.addAgent(settings);
        handles.push_back(agent);
        const int farRoom = cells * cells - 1 - room;
        if (!crowd.setDestination(
                agent, roomCentre(cells, farRoom) + Vec3(offset(random), 0, offset(random)))) {
            state.SkipWithError("destination off the surface");
            return;
        }
    }
    for (int frame = 0; frame < 120; ++frame) {  // most routes get planned
        crowd.update(kFrame);
    }
    // Detour plans a bounded number of search steps per update for all agents together;
    // those still waiting walk a provisional route meanwhile.
    const auto stillPlanning = [&] {
        return static_cast<double>(std::count_if(handles.begin(), handles.end(), [&](auto agent) {
            return crowd.state(agent)->motion == engine::CrowdAgentMotion::Planning;
        }));
    };
    state.counters["planningBefore"] = stillPlanning();
    for (auto _ : state) {
        crowd.update(kFrame);
    }
    state.counters["planningAfter"] = stillPlanning();
}
BENCHMARK(BM_CrowdUpdate)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
