// The engine's cost per frame for many enemies in a generated 200 x 200 dungeon: half of them
// chase the player, half wander (zombies at random, guards between two waypoints), and every
// one runs its sight tests each frame. A frame is the whole engine frame at 60 frames a
// second: physics steps with the agents' zones, the sight line casts, the crowd update, the
// agents' own handlers, animation and audio. A second case times the frame a minute later,
// when the chasers have gathered round the player. Agents are copies of the enemy test scene's
// zombie and guard, put on random points of the baked surface.
#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "enemy/enemy_agent.h"
#include "enemy/enemy_components.h"
#include "level/dungeon_creator.h"
#include "level/level_components.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_mover.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/floor_colliders.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/render_components.h"
#include "player/player_components.h"

namespace {

using engine::Engine;
using engine::ObjectRef;
using engine::Vec3;

constexpr std::uint64_t kSeed = 2024;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int32_t kDungeonSide = 200;
constexpr int kWarmUpFrames = 60;
// The agents' first routes are planned a share per frame, so the first seconds cost more than
// the rest. Timing starts once that wave is spent: when the number of agents still planning
// stops falling from one check to the next. It never reaches zero, as wanderers keep drawing
// new destinations; and it rises again later, as the chasers gather round the player.
constexpr int kSettlingCheckFrames = 60;
constexpr int kMostSettlingFrames = 3600;

/// Seconds spent in the parts of the frame that the enemies cost: the physics service's share
/// of each fixed step, the components' fixed-step handlers, the frame handlers (the agents'
/// senses with their line casts, their wandering and chasing), the crowd (with the
/// navigation service's reading and writing of the movers) and the animation of the figures.
struct FrameParts {
    using Clock = std::chrono::steady_clock;
    double physics = 0.0;
    double fixedHandlers = 0.0;
    double handlers = 0.0;
    double crowd = 0.0;
    double animation = 0.0;
    long fixedSteps = 0;
    Clock::time_point stepStart;
    Clock::time_point servicesBeforeEnd;
    Clock::time_point servicesAfterStart;
    Clock::time_point stepEnd;
    Clock::time_point lateStart;
    Clock::time_point animationStart;

    static double since(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

/// A service that notes the time at its place in the frame: one runs before all others in
/// each hook, one between the navigation service and animation, one between animation and
/// audio (both of order 0, run in the order they were added), one after all others.
class FrameProbe : public engine::Service {
  public:
    enum class Place { first, afterNavigation, afterAnimation, last };
    FrameProbe(Place place, FrameParts& parts) : place_(place), parts_(parts) {}

    std::string_view name() const override { return "frame probe"; }
    int order() const override {
        switch (place_) {
            case Place::first:
                return -1000;
            case Place::afterNavigation:
                return engine::NavigationService::kOrder + 1;
            case Place::afterAnimation:
                return 0;
            case Place::last:
                return 1000;
        }
        return 0;
    }
    void onPollInput() override {
        if (place_ == Place::first)
            parts_.stepEnd = FrameParts::Clock::now();
    }
    // A fixed step runs the services' before-step hooks, then the components' fixed-step
    // handlers, then the services' after-step hooks: the services' parts are physics.
    void onBeforeFixedStep(float) override {
        if (place_ == Place::first) {
            parts_.stepStart = FrameParts::Clock::now();
        } else if (place_ == Place::last) {
            parts_.physics += FrameParts::since(parts_.stepStart);
            parts_.servicesBeforeEnd = FrameParts::Clock::now();
        }
    }
    void onAfterFixedStep(float) override {
        if (place_ == Place::first) {
            parts_.fixedHandlers += FrameParts::since(parts_.servicesBeforeEnd);
            parts_.servicesAfterStart = FrameParts::Clock::now();
        } else if (place_ == Place::last) {
            parts_.physics += FrameParts::since(parts_.servicesAfterStart);
            ++parts_.fixedSteps;
            parts_.stepEnd = FrameParts::Clock::now();
        }
    }
    void onLateFrame(float) override {
        if (place_ == Place::first) {
            parts_.handlers += FrameParts::since(parts_.stepEnd);
            parts_.lateStart = FrameParts::Clock::now();
        } else if (place_ == Place::afterNavigation) {
            parts_.crowd += FrameParts::since(parts_.lateStart);
            parts_.animationStart = FrameParts::Clock::now();
        } else if (place_ == Place::afterAnimation) {
            parts_.animation += FrameParts::since(parts_.animationStart);
        }
    }

  private:
    Place place_;
    FrameParts& parts_;
};

void require(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error(what);
}

/// The enemy test scene with its room rebuilt as a 200 x 200 dungeon and `count` agents.
struct AgentsBench {
    std::unique_ptr<Engine> engine;
    int chasing = 0;
    int settlingFrames = 0;
    FrameParts parts;

    explicit AgentsBench(int count) {
        engine::EngineConfig config;
        config.assetsDirectory = GLOOM_SOURCE_ASSETS;
        config.seed = kSeed;
        config.logToTerminal = false;
        engine = std::make_unique<Engine>(config);
        addServicesAndComponents();
        const auto loaded = engine->scenes().loadFileNow("scenes/enemy_test.json");
        require(loaded.ok(), loaded.error());
        engine->runFrame(kFrame);
        buildDungeon();
        placeAgents(count);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            engine->runFrame(kFrame);
        for (std::size_t fewest = planning(); settlingFrames < kMostSettlingFrames;) {
            for (int frame = 0; frame < kSettlingCheckFrames; ++frame)
                engine->runFrame(kFrame);
            settlingFrames += kSettlingCheckFrames;
            const std::size_t now = planning();
            if (now >= fewest)
                break;
            fewest = now;
        }
    }

    std::size_t planning() {
        return engine->service<engine::NavigationService>().crowd().planningCount();
    }

    void addServicesAndComponents() {
        for (const auto place : {FrameProbe::Place::first, FrameProbe::Place::afterNavigation,
                                 FrameProbe::Place::last}) {
            engine->addService(std::make_unique<FrameProbe>(place, parts));
        }
        engine::addPhysicsService(*engine);
        engine::addNavigationService(*engine);
        engine->addService(std::make_unique<engine::AnimationService>(*engine));
        engine->addService(
            std::make_unique<FrameProbe>(FrameProbe::Place::afterAnimation, parts));
        engine->addService(std::make_unique<engine::AudioService>(
            *engine, std::make_unique<engine::NullAudioDevice>()));
        engine::ComponentRegistry& registry = engine->components();
        engine::registerPhysicsComponents(registry);
        engine::registerRenderComponents(registry);
        engine::registerNavigationComponents(registry);
        engine::registerAnimationComponents(registry);
        engine::registerAudioComponents(registry);
        level::registerLevelComponents(registry);
        player::registerPlayerComponents(registry);
        enemy::registerEnemyComponents(registry);
    }

    void buildDungeon() {
        level::DungeonCreator& creator =
            engine->findObject("Dungeon")->findComponent<level::DungeonCreator>().get();
        creator.dungeonWidth = kDungeonSide;
        creator.dungeonLength = kDungeonSide;
        creator.maxIterations = std::numeric_limits<std::int32_t>::max();
        creator.CreateDungeon();
        engine->findObject("Colliders")->findComponent<engine::FloorColliders>()->AddColliders();
        engine->runFrame(kFrame);  // the new volumes start
        const auto baked = engine->service<engine::NavigationService>().bake();
        require(baked.ok(), baked.error());
    }

    /// A random point of the baked surface.
    Vec3 surfacePoint() {
        const auto& surface = engine->service<engine::NavigationService>().surface();
        for (;;) {
            const Vec3 drawn{engine->random().range(0.0f, static_cast<float>(kDungeonSide)), 0.0f,
                             engine->random().range(0.0f, static_cast<float>(kDungeonSide))};
            if (const auto found = surface.nearestPoint(drawn, 2.0f))
                return *found;
        }
    }

    void placeAgents(int count) {
        // In shadow: seen by nobody and hurt by no zone, so the run never ends in death; the
        // sight tests still run, line casts included.
        ObjectRef player = engine->findObject("Player");
        player->setTag("Shadow");
        player->setPosition(surfacePoint() + Vec3{0, 1, 0});
        ObjectRef zombie = engine->findObject("Zombie");
        ObjectRef guard = engine->findObject("Guard");
        for (const char* waypoint : {"A", "B"})
            engine->findObject(waypoint)->setPosition(surfacePoint() + Vec3{0, 1, 0});
        std::vector<ObjectRef> agents;
        for (int i = 0; i < count; ++i) {
            const float yaw = engine->random().range(0.0f, 360.0f);
            agents.push_back(engine->copy(i % 4 == 3 ? guard.get() : zombie.get(),
                                          surfacePoint() + Vec3{0, 1, 0},
                                          engine::Rotation::fromEuler({0, yaw, 0})));
        }
        engine->destroyNow(zombie);
        engine->destroyNow(guard);
        engine->runFrame(kFrame);  // the copies start
        for (std::size_t i = 0; i < agents.size(); i += 2) {
            if (auto hunter = agents[i]->findComponent<enemy::AIExample>(); !hunter.empty()) {
                hunter->loseThreshold = std::numeric_limits<float>::max();
                hunter->OnAware();
                ++chasing;
            }
        }
    }
};

/// A checksum of where every agent stands: the same before and after a change of the engine
/// that must leave the agents' motion as it was.
double motionChecksum(Engine& engine) {
    std::uint32_t hash = 2166136261u;  // FNV-1a over the bits of every coordinate
    for (const auto& mover : engine.findComponents<engine::NavigationMover>()) {
        const Vec3 at = mover->object().position();
        for (const float coordinate : {at.x, at.y, at.z}) {
            hash = (hash ^ std::bit_cast<std::uint32_t>(coordinate)) * 16777619u;
        }
    }
    return static_cast<double>(hash);
}

/// Times the frames of `state` once `bench` has run `framesBefore` more frames.
void timeFrames(benchmark::State& state, AgentsBench& bench, int framesBefore) {
    for (int frame = 0; frame < framesBefore; ++frame)
        bench.engine->runFrame(kFrame);
    const double planningAtStart = static_cast<double>(bench.planning());
    bench.parts = {};
    for (auto _ : state)
        bench.engine->runFrame(kFrame);
    const FrameParts& parts = bench.parts;
    const double frames = static_cast<double>(state.iterations());
    const auto perFrameMs = [&](double seconds) { return seconds * 1000.0 / frames; };
    state.counters["chasing"] = bench.chasing;
    state.counters["settlingFrames"] = bench.settlingFrames;
    state.counters["planningAtStart"] = planningAtStart;
    state.counters["planningAtEnd"] = static_cast<double>(bench.planning());
    state.counters["fixedStepsPerFrame"] = static_cast<double>(parts.fixedSteps) / frames;
    state.counters["physicsMsPerStep"] =
        parts.fixedSteps > 0 ? parts.physics * 1000.0 / static_cast<double>(parts.fixedSteps) : 0.0;
    state.counters["physicsMs"] = perFrameMs(parts.physics);
    state.counters["fixedHandlersMs"] = perFrameMs(parts.fixedHandlers);
    state.counters["handlersMs"] = perFrameMs(parts.handlers);
    state.counters["crowdMs"] = perFrameMs(parts.crowd);
    state.counters["animationMs"] = perFrameMs(parts.animation);
    state.counters["enemyPartsMs"] =
        perFrameMs(parts.physics + parts.fixedHandlers + parts.handlers + parts.crowd);
    state.counters["motionChecksum"] = motionChecksum(*bench.engine);
}

void BM_AgentsFrame(benchmark::State& state) {
    AgentsBench bench(static_cast<int>(state.range(0)));
    timeFrames(state, bench, 0);
}

BENCHMARK(BM_AgentsFrame)
    ->ArgName("agents")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// A minute on from the steady state, the chasers have gathered round the player, who stands
// still: the frame of a horde pressing round its quarry.
constexpr int kGatheringFrames = 60 * 60;

void BM_AgentsGathered(benchmark::State& state) {
    AgentsBench bench(static_cast<int>(state.range(0)));
    timeFrames(state, bench, kGatheringFrames);
}

BENCHMARK(BM_AgentsGathered)
    ->ArgName("agents")
    ->Arg(800)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
