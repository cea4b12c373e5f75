// Cost of one full layout (partition, rooms, corridors) per room, from a small dungeon to one
// with tens of thousands of rooms. The budget lets every space that can be split be split.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "dungeon/dugeon_generator.h"
#include "dungeon/standard_random_source.h"

namespace {

constexpr std::int32_t kUnlimitedBudget = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kRoomMin = 10;

void calculateDungeon(benchmark::State& state) {
    const auto size = static_cast<std::int32_t>(state.range(0));
    dungeon::StandardRandomSource random(20240601);
    dungeon::DugeonGenerator generator(size, size, random);
    double rooms = 0.0;
    for (auto _ : state) {
        const auto layout =
            generator.CalculateDungeon(kUnlimitedBudget, kRoomMin, kRoomMin, 0.3f, 0.7f, 2, 3);
        benchmark::DoNotOptimize(layout.data());
        rooms += static_cast<double>((layout.size() + 1) / 2);
    }
    state.counters["rooms"] = rooms / static_cast<double>(state.iterations());
    // Seconds per room: the rate of rooms, inverted.
    state.counters["per_room"] =
        benchmark::Counter(rooms, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// With --benchmark_repetitions, "best" sits beside the median: the bare split reports both.
BENCHMARK(calculateDungeon)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("best", [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    });

}  // namespace

BENCHMARK_MAIN();
