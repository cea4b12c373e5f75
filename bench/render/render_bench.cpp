// The renderer's CPU time per frame on a generated 200 x 200 level built by the level builder
// from the shipped templates: every room with a lamp over it, seen from overhead (the whole
// level in view, the worst case) and from a player's eye in a room. Counters report what a
// frame holds; the draw calls must not grow with the thousands of wall pieces.
//
// The GL part draws into a hidden window; without a display SDL falls back to its offscreen
// driver, so `build/bench/render_bench` runs as it is (or under `xvfb-run -a`).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/common/fully_split_dungeon.h"
#include "level/dungeon_creator.h"
#include "level/level_components.h"
#include "platform/core/engine.h"
#include "platform/graphics/frame_plan.h"
#include "platform/graphics/renderer.h"
#include "platform/lights/light_components.h"
#include "platform/lights/point_light_source.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_holder.h"
#include "platform/window/window.h"

namespace {

constexpr std::uint64_t kSeed = 2024;
constexpr std::int32_t kSide = 200;
constexpr std::int32_t kWidth = 1280;
constexpr std::int32_t kHeight = 720;

/// The window (made first, gone last), an engine with the level built, lamps and a camera.
struct RenderBench {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    /// Plans as the renderer does, keeping what it derived between frames and runs.
    engine::FramePlanner planner;
    engine::ObjectRef eye;
    std::size_t lamps = 0;

    RenderBench() {
        engine::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.vsync = false;
        settings.allowWithoutDisplay = true;
        auto opened = engine::Window::open(settings);
        if (!opened)
            throw std::runtime_error(opened.error());
        window = std::move(opened).value();

        engine::EngineConfig config;
        config.assetsDirectory = GLOOM_SOURCE_ASSETS;
        config.seed = kSeed;
        config.headless = true;  // frames are drawn by hand below
        config.logToTerminal = false;
        engine = std::make_unique<engine::Engine>(config);
        level::registerLevelComponents(engine->components());
        engine::registerLightComponents(engine->components());
        build();
        auto made = engine::Renderer::create(*engine);
        if (!made)
            throw std::runtime_error(made.error());
        renderer = &engine->addService(std::move(made).value());
        renderer->setTargetSize(kWidth, kHeight);
    }

    ~RenderBench() { engine.reset(); }  // the renderer goes while the context is there

    void build() {
        auto creator = engine->createObject("Dungeon")->addComponent<level::DungeonCreator>();
        bench::setUpFullySplitDungeon(creator.get(), *engine, kSide);
        engine->runFrame(1.0f / 60.0f);  // the builder builds, the copied walls get their meshes
        engine->runFrame(1.0f / 60.0f);

        // A lamp over every floor wider than a corridor: lit rooms, dark corridors.
        for (const engine::ObjectRef& floor : creator->object().children()) {
            const auto holder = floor->findComponent<engine::MeshHolder>();
            if (holder.empty() || !holder->hasMesh())
                continue;
            const engine::Bounds bounds = holder->mesh().bounds();
            const engine::Vec3 size = bounds.size();
            if (size.x <= 4.0f || size.z <= 4.0f)
                continue;
            engine::ObjectRef lamp = engine->createObject("Lamp");
            lamp->setPosition(bounds.center() + engine::Vec3{0, 2.5f, 0});
            lamp->addComponent<engine::PointLightSource>()->range =
                std::max(size.x, size.z) * 0.75f;
            ++lamps;
        }
        eye = engine->createObject("Eye");
        eye->addComponent<engine::Camera>()->farClip = 1000.0f;
        engine->runFrame(1.0f / 60.0f);
    }

    void overhead() {
        eye->setPosition({kSide * 0.5f, 260.0f, kSide * 0.5f});
        eye->setRotation(engine::Rotation::fromEuler({90, 0, 0}));
    }
    void inARoom() {
        eye->setPosition({kSide * 0.5f, 1.7f, kSide * 0.5f});
        eye->setRotation(engine::Rotation::fromEuler({10, 30, 0}));
    }
};

RenderBench& bench() {
    static RenderBench shared;  // building the level once serves every case
    return shared;
}

/// What the last frame held, with the plan and draw times as means over every measured frame.
void report(benchmark::State& state, const engine::FrameStats& stats, std::size_t lamps,
            double planMsSum, double drawMsSum) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.counters["batches"] = static_cast<double>(stats.batches);
    state.counters["instances"] = static_cast<double>(stats.instances);
    state.counters["culled"] = static_cast<double>(stats.culledInstances);
    state.counters["lightsInView"] = static_cast<double>(stats.lights);
    state.counters["lamps"] = static_cast<double>(lamps);
    state.counters["planMs"] = planMsSum / frames;
    state.counters["drawMs"] = drawMsSum / frames;
}

/// Reading the scene into batches with their lights: no GPU. The planner keeps what it derived
/// from the standing level between frames, as the renderer's does; one plan before the timing
/// fills that and the caches.
void planFrame(benchmark::State& state, void (RenderBench::*view)()) {
    RenderBench& b = bench();
    (b.*view)();
    benchmark::DoNotOptimize(b.planner.plan(*b.engine, {kWidth, kHeight}));
    std::size_t instances = 0;
    for (auto _ : state) {
        const engine::FramePlan plan = b.planner.plan(*b.engine, {kWidth, kHeight});
        instances = 0;
        for (const engine::DrawBatch& batch : plan.batches)
            instances += batch.instances.size();
        benchmark::DoNotOptimize(instances);
    }
    state.counters["instances"] = static_cast<double>(instances);
}

/// The whole frame on the CPU: plan plus every GL call, without waiting for the GPU (with
/// Mesa's software renderer the pixels are drawn by its own threads meanwhile). The first
/// frame of a view uploads meshes and compiles what the driver compiles lazily, so one frame
/// is drawn before the timing starts.
void drawFrame(benchmark::State& state, void (RenderBench::*view)()) {
    RenderBench& b = bench();
    (b.*view)();
    b.renderer->drawFrame();
    b.renderer->finish();
    double planMsSum = 0.0;
    double drawMsSum = 0.0;
    for (auto _ : state) {
        b.renderer->drawFrame();
        state.PauseTiming();
        b.renderer->finish();  // the next frame starts on an idle GPU
        planMsSum += b.renderer->lastFrameStats().planMilliseconds;
        drawMsSum += b.renderer->lastFrameStats().drawMilliseconds;
        state.ResumeTiming();
    }
    report(state, b.renderer->lastFrameStats(), b.lamps, planMsSum, drawMsSum);
}

BENCHMARK_CAPTURE(planFrame, overhead, &RenderBench::overhead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planFrame, inARoom, &RenderBench::inARoom)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrame, overhead, &RenderBench::overhead)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrame, inARoom, &RenderBench::inARoom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
