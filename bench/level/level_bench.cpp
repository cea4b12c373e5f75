// Whole level builds through the engine on square layouts of growing size, with the shipped
// wall templates and floor material. Reports per wall piece the build's time and the heap the
// built level keeps (floors, bookkeeping and engine lists included, allocator overhead too), so
// both read as costs of the whole level spread over its pieces; the complexity fit says whether
// the time per piece stays flat from the smallest layout to the largest.
//
// Every build starts in a fresh engine. Whether it finds the memory of the level before still
// at hand or must fault in fresh pages is otherwise left to the allocator's trimming, which
// turns on where the last long-lived block happens to lie; so the allocator is told to keep
// freed memory, and each case is measured on its own: "buildLevel" reuses the memory of the
// level before, as when levels load one after another, and "buildLevelInFreshMemory" gives
// it back to the system first, so that the build pays a page fault for each page it touches
// ("faults_per_piece"; what a fault costs varies with the machine's load).
#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "bench/common/fully_split_dungeon.h"
#include "level/dungeon_creator.h"
#include "level/level_components.h"
#include "platform/core/engine.h"

namespace {

constexpr std::uint64_t kSeed = 2024;

/// Bytes of heap in use, as the allocator counts them: small blocks with their headers, and
/// blocks large enough to be mapped on their own.
std::size_t heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

/// Lets freed memory stay with the allocator instead of going back to the system when the top
/// of the heap is free, and keeps large blocks on the heap too, so that reuse does not depend
/// on the order of frees.
void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

/// Page faults of this process so far that needed no reading from disk.
std::int64_t pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// An engine on the repository's assets with one builder set up as the shipped level, but with
/// a partition budget that splits every space down to the 10 x 10 minimum. The builder is
/// switched off so that it does not build by itself when it would start; the benchmark calls
/// it.
struct LevelBench {
    std::unique_ptr<engine::Engine> engine;
    engine::Ref<level::DungeonCreator> creator;

    explicit LevelBench(std::int32_t side) {
        engine::EngineConfig config;
        config.assetsDirectory = GLOOM_SOURCE_ASSETS;
        config.seed = kSeed;
        config.logToTerminal = false;
        engine = std::make_unique<engine::Engine>(config);
        level::registerLevelComponents(engine->components());
        creator = engine->createObject("Dungeon")->addComponent<level::DungeonCreator>();
        creator->setEnabled(false);
        bench::setUpFullySplitDungeon(creator.get(), *engine, side);
    }
};

/// Times builds and reports the counters above; `freshMemory` gives the memory of the level
/// before back to the system before each build.
void measureBuilds(benchmark::State& state, bool freshMemory) {
    keepFreedMemory();
    const auto side = static_cast<std::int32_t>(state.range(0));
    std::size_t floors = 0;
    std::size_t wallPieces = 0;
    std::size_t objects = 0;
    std::int64_t steps = 0;
    std::int64_t heapKept = 0;
    std::int64_t faults = 0;
    std::unique_ptr<LevelBench> bench;
    for (auto _ : state) {
        // Every build goes into a fresh scene, as when a level loads: the scene's lists grow
        // from nothing, and what they keep counts towards the level.
        state.PauseTiming();
        bench.reset();
        if (freshMemory) {
            malloc_trim(0);
        }
        bench = std::make_unique<LevelBench>(side);
        const std::size_t objectsBefore = bench->engine->activeScene().objectCount();
        const std::size_t heapBefore = heapInUse();
        const std::int64_t faultsBefore = pageFaults();
        state.ResumeTiming();

        bench->creator->CreateDungeon();

        state.PauseTiming();
        faults += pageFaults() - faultsBefore;
        heapKept = static_cast<std::int64_t>(heapInUse()) - static_cast<std::int64_t>(heapBefore);
        const engine::SceneObject& dungeon = bench->creator->object();
        floors = dungeon.childCount() - 1;
        wallPieces = dungeon.findChild("WallParent")->childCount();
        objects = bench->engine->activeScene().objectCount() - objectsBefore;
        steps = bench->creator->wallSteps().recordedSteps();
        state.ResumeTiming();
    }
    state.counters["floors"] = static_cast<double>(floors);
    state.counters["wall_pieces"] = static_cast<double>(wallPieces);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["edge_steps"] = static_cast<double>(steps);
    state.counters["time_per_piece"] = benchmark::Counter(
        static_cast<double>(wallPieces) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["faults_per_piece"] =
        static_cast<double>(faults) /
        (static_cast<double>(wallPieces) * static_cast<double>(state.iterations()));
    state.counters["bytes_per_piece"] =
        static_cast<double>(heapKept) / static_cast<double>(wallPieces);
    state.SetComplexityN(static_cast<std::int64_t>(wallPieces));
}

void buildLevel(benchmark::State& state) {
    measureBuilds(state, false);
}

void buildLevelInFreshMemory(benchmark::State& state) {
    measureBuilds(state, true);
}

/// The level sides every case is timed at, in milliseconds, with the growth fitted as linear.
void atEverySide(benchmark::internal::Benchmark* bench) {
    bench->Arg(100);
    bench->Arg(500);
    bench->Arg(1000);
    bench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(buildLevel)->Apply(atEverySide);
BENCHMARK(buildLevelInFreshMemory)->Apply(atEverySide);

}  // namespace

BENCHMARK_MAIN();
