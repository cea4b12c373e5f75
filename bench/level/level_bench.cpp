// Whole level builds through the engine on square layouts of growing size, with the shipped
// wall templates and floor material. The time per wall piece should stay about flat from the
// smallest to the largest layout: the complexity fit reports O(N) with N the pieces placed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/common/fully_split_dungeon.h"
#include "level/dungeon_creator.h"
#include "level/level_components.h"
#include "platform/core/engine.h"

namespace {

constexpr std::uint64_t kSeed = 2024;

/// An engine on the repository's assets with one builder set up as the shipped level, but with
/// a partition budget that splits every space down to the 10 x 10 minimum.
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
        bench::setUpFullySplitDungeon(creator.get(), *engine, side);
    }

    /// Clears the previous build and lets the end of a frame release it, so that every timed
    /// build starts from an empty level and the same layout.
    void clear() {
        for (const engine::ObjectRef& child : creator->object().children()) {
            engine->destroyNow(child);
        }
        engine->runFrame(1.0f / 60.0f);
        engine->random().reseed(kSeed);
    }
};

void buildLevel(benchmark::State& state) {
    LevelBench bench(static_cast<std::int32_t>(state.range(0)));
    std::size_t floors = 0;
    std::size_t wallPieces = 0;
    std::size_t objects = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.clear();
        const std::size_t before = bench.engine->activeScene().objectCount();
        state.ResumeTiming();

        bench.creator->CreateDungeon();

        state.PauseTiming();
        const engine::SceneObject& dungeon = bench.creator->object();
        floors = dungeon.childCount() - 1;
        wallPieces = dungeon.findChild("WallParent")->childCount();
        objects = bench.engine->activeScene().objectCount() - before;
        steps = bench.creator->wallSteps().recordedSteps();
        state.ResumeTiming();
    }
    state.counters["floors"] = static_cast<double>(floors);
    state.counters["wall_pieces"] = static_cast<double>(wallPieces);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["edge_steps"] = static_cast<double>(steps);
    state.counters["time_per_piece"] = benchmark::Counter(
        static_cast<double>(wallPieces) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetComplexityN(static_cast<std::int64_t>(wallPieces));
}

BENCHMARK(buildLevel)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
