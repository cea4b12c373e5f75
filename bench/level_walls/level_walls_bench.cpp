// Wall bookkeeping over whole generated layouts of growing size. Each size reports its time per
// recorded step and, as "growth", that time over the smallest layout's, so the growth from a
// room-sized level to a huge one is read off directly rather than assumed flat.
//
// Two ways of reading the walls: visited one by one, as the level builder places its pieces,
// and made into lists, as the dungeon tool writes them (whose 8 bytes of fresh memory per wall
// cost a large level more per step than a small one).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "dungeon/dugeon_generator.h"
#include "dungeon/standard_random_source.h"
#include "level/walls/wall_layout.h"

namespace {

constexpr std::int64_t kSmallestSide = 100;

using Rectangles = std::vector<std::pair<level::GridPoint, level::GridPoint>>;

/// A square layout with 10 x 10 minimum rooms and an unlimited partition budget, made once per
/// side length so that only the bookkeeping is timed.
const Rectangles& layoutOfSide(std::int32_t side) {
    static std::map<std::int32_t, Rectangles> made;
    auto [entry, inserted] = made.try_emplace(side);
    if (inserted) {
        dungeon::StandardRandomSource random(2024);
        const auto nodes = dungeon::DugeonGenerator(side, side, random)
                               .CalculateDungeon(std::numeric_limits<std::int32_t>::max(), 10, 10,
                                                 0.1f, 0.9f, 1, 3);
        for (const auto& node : nodes) {
            entry->second.push_back({{node->BottomLeftAreaCorner.x, node->BottomLeftAreaCorner.y},
                                     {node->TopRightAreaCorner.x, node->TopRightAreaCorner.y}});
        }
    }
    return entry->second;
}

/// Times `readWalls(layout)` after recording the layout of the benchmark's side, as the level
/// builder does (room for the rectangles made first), and reports the counters above.
/// `smallestNanosecondsPerStep` is the measure of the smallest side, kept between sizes: they
/// run in the order registered, smallest first, and each size's last run is the measured one.
template <typename ReadWalls>
void measureBookkeeping(benchmark::State& state, double& smallestNanosecondsPerStep,
                        ReadWalls readWalls) {
    const Rectangles& rectangles = layoutOfSide(static_cast<std::int32_t>(state.range(0)));
    std::int64_t steps = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        level::WallLayout layout;
        layout.reserve(rectangles.size());
        for (const auto& [bottomLeft, topRight] : rectangles) {
            layout.recordRectangle(bottomLeft, topRight);
        }
        readWalls(layout);
        benchmark::DoNotOptimize(layout.horizontalDoors());
        benchmark::DoNotOptimize(layout.verticalDoors());
        steps = layout.recordedSteps();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - started;
    const double nanosecondsPerStep =
        elapsed.count() / (static_cast<double>(steps) * static_cast<double>(state.iterations()));
    if (state.range(0) == kSmallestSide) {
        smallestNanosecondsPerStep = nanosecondsPerStep;
    }
    state.counters["growth"] = nanosecondsPerStep / smallestNanosecondsPerStep;
    state.counters["rectangles"] = static_cast<double>(rectangles.size());
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["time_per_step"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(steps);
}

void wallsVisited(benchmark::State& state) {
    static double smallest = 0;
    measureBookkeeping(state, smallest, [](const level::WallLayout& layout) {
        std::int64_t sum = 0;
        const auto visit = [&](level::GridPoint step) { sum += step.x ^ step.z; };
        layout.forEachHorizontalWall(visit);
        layout.forEachVerticalWall(visit);
        benchmark::DoNotOptimize(sum);
    });
}

void wallListsMade(benchmark::State& state) {
    static double smallest = 0;
    measureBookkeeping(state, smallest, [](const level::WallLayout& layout) {
        benchmark::DoNotOptimize(layout.horizontalWalls());
        benchmark::DoNotOptimize(layout.verticalWalls());
    });
}

/// The level sides every case is timed at, in milliseconds, with the growth fitted as linear.
void atEverySide(benchmark::internal::Benchmark* bench) {
    bench->Arg(kSmallestSide);
    bench->Arg(1000);
    bench->Arg(4000);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(wallsVisited)->Apply(atEverySide);
BENCHMARK(wallListsMade)->Apply(atEverySide);

}  // namespace

BENCHMARK_MAIN();
