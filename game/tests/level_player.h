// A player of the game's levels for tests: the level entered with its own seed, its input
// script replayed, or the player steered along the navigation path through a list of stops
// (for the generated dungeons, whose way out is not straight ahead).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/tests/flow_fixture.h"
#include "platform/input/input_timeline.h"
#include "platform/input/key.h"
#include "platform/navigation/navigation_path.h"

namespace game::testing {

/// The random seed a level is entered with: a generated dungeon is the same only from the
/// same seed, whatever ran before it.
inline std::uint64_t levelSeed(std::string_view scene) {
    std::uint64_t seed = 7000;
    for (const char c : scene)
        seed = seed * 31 + static_cast<unsigned char>(c);
    return seed;
}

/// A place a generated level's route passes, and what the player does on arriving.
struct RouteStop {
    const char* object;
    /// Held for kHeldFrames on arriving (E at a buying spot); none when the stop is only passed.
    std::optional<engine::Key> hold = std::nullopt;
};

/// A generated level's route: the stops visited in order, the last its way out.
struct DungeonRoute {
    const char* scene;
    const char* file;
    std::vector<RouteStop> stops;
};

inline const std::vector<DungeonRoute>& dungeonRoutes() {
    static const std::vector<DungeonRoute> routes = {
        {"Level3", "level_3.txt", {{"Checkpoint"}, {"Coin2"}, {"Exit"}}},
        {"Level8",
         "level_8.txt",
         {{"Checkpoint"}, {"Coin2"}, {"Coin1"}, {"TollGate", engine::Key::E}, {"Exit"}}},
        {"Level9", "level_9.txt", {{"Checkpoint"}, {"Exit"}}},
    };
    return routes;
}

class LevelPlayer : public FlowWorld {
  protected:
    // One physics step per frame, as the scripts ask of the runner too: a replay's steps then
    // fall on the same frames as the run that wrote it.
    static constexpr float kFrameTime = engine::FrameClock::kFixedStep;
    static constexpr float kDegreesPerPixel = 0.15f;  // the first-person look's default
    static constexpr float kMostTurnPerFrame = 6.0f;  // degrees: a quick but even turn
    static constexpr float kCornerReached = 0.25f;    // world units
    static constexpr int kMostFrames = 50 * 120;

    LevelPlayer() { useGameSceneList(); }

    std::string scene() { return test->activeScene().name(); }
    void enter(const std::string& level) {
        test->random().reseed(levelSeed(level));
        ASSERT_TRUE(test->scenes().loadNow(level));
    }
    void click(const char* object) {
        ASSERT_TRUE(test->service<engine::UiService>().clickObject(object)) << object;
        test.runFrames(2, kFrameTime);
    }
    void waitForScene(const std::string& name) {
        for (int frame = 0; frame < 30 && scene() != name; ++frame)
            test.runFrames(1, kFrameTime);
        engine::ObjectRef player = test->findObject("Player");
        ASSERT_EQ(scene(), name) << (player.empty()
                                         ? std::string("no player")
                                         : "player at " + std::to_string(player->position().x) +
                                               " " + std::to_string(player->position().z));
    }

    /// Plays the script assets/tests/levels/`stem`.txt from the frame now, until its end line,
    /// calling `afterFrame` (when given) after every frame of it.
    void play(const std::string& stem, const std::function<void()>& afterFrame = {}) {
        const auto file = test.assetsDirectory() / "tests" / "levels" / (stem + ".txt");
        auto timeline = engine::readInputTimeline(file);
        ASSERT_TRUE(timeline) << timeline.error();
        ASSERT_TRUE(timeline.value().endFrame()) << stem << " has no end line";
        const std::uint64_t now = test->time().frameIndex();
        engine::InputTimeline shifted;
        for (const engine::TimedInputEvent& timed : timeline.value().events())
            shifted.add(now + timed.frame, timed.event);
        shifted.setEndFrame(now + *timeline.value().endFrame());
        auto& input = test->service<engine::InputService>();
        input.playScript(std::move(shifted));
        for (int frame = 0; frame < 20000 && !input.scriptFinished(); ++frame) {
            test.runFrames(1, kFrameTime);
            if (afterFrame)
                afterFrame();
        }
        test.runFrames(2, kFrameTime);
    }

    /// Signed turn from the player's facing to `towards`, degrees, positive to the right.
    float turnTowards(engine::Vec3 towards) {
        engine::ObjectRef player = test->findObject("Player");
        const engine::Vec3 forward = player->forward();
        const engine::Vec3 right = player->right();
        const engine::Vec3 to = towards - player->position();
        const float ahead = to.x * forward.x + to.z * forward.z;
        const float aside = to.x * right.x + to.z * right.z;
        return std::atan2(aside, ahead) * 180.0f / std::numbers::pi_v<float>;
    }

    /// Steers to every stop in turn; returns whether the level was left through its exit.
    /// At each corner of the path the player stops, turns to the next one on the spot and then
    /// runs straight at it: a replay whose physics steps fall a frame apart then still follows
    /// the same lines, since no turn is taken while moving. A stop the surface cannot reach (an
    /// exit behind a gate opened on the way, which the surface baked at the start still has
    /// shut) is walked at straight from the nearest point the surface leads to.
    bool steer(const DungeonRoute& route) {
        auto& input = test->service<engine::InputService>();
        auto& navigation = test->service<engine::NavigationService>();
        input.startRecording();
        input.queue(engine::CursorLockEvent{true});
        input.queue(engine::KeyDownEvent{engine::Key::LeftShift});
        test.runFrames(10, kFrameTime);
        frames_ = 0;
        for (const RouteStop& stop : route.stops) {
            // An enemy in the way holds the player up: the player steps aside, to the right and
            // the left in turn, and the way from there is looked for again.
            Leg leg = Leg::Blocked;
            for (int attempt = 0; attempt < kMostAttempts && leg == Leg::Blocked; ++attempt) {
                if (attempt > 0)
                    stepAside(attempt % 2 == 1 ? engine::Key::D : engine::Key::A);
                if (left(route))
                    return true;
                const engine::Vec3 goal = test->findObject(stop.object)->position();
                const auto path =
                    navigation.surface().findPath(test->findObject("Player")->position(), goal);
                if (!path) {
                    ADD_FAILURE() << "no path to " << stop.object;
                    return false;
                }
                std::vector<engine::Vec3> corners(path->corners.begin() + 1, path->corners.end());
                if (!path->complete)
                    corners.push_back(goal);
                leg = Leg::Reached;
                for (std::size_t corner = 0; corner < corners.size() && leg == Leg::Reached;
                     ++corner)
                    leg = walkTo(route, corners[corner], corner + 1 == corners.size());
            }
            if (leg == Leg::Blocked)
                ADD_FAILURE() << "held up on the way to " << stop.object;
            if (leg != Leg::Reached)
                return leg == Leg::LeftTheLevel;
            if (stop.hold) {
                input.queue(engine::KeyDownEvent{*stop.hold});
                test.runFrames(kHeldFrames, kFrameTime);
                input.queue(engine::KeyUpEvent{*stop.hold});
                test.runFrames(1, kFrameTime);
            }
        }
        // The last stop is the exit: walk on into it.
        input.queue(engine::KeyDownEvent{engine::Key::W});
        for (int frame = 0; frame < 120 && !left(route); ++frame)
            test.runFrames(1, kFrameTime);
        return left(route);
    }

    float flatDistance(engine::Vec3 to) {
        const engine::Vec3 at = test->findObject("Player")->position();
        return std::hypot(to.x - at.x, to.z - at.z);
    }

  private:
    static constexpr int kHeldFrames = 10;        // a key held at a stop
    static constexpr float kStalledStep = 0.01f;  // world units a frame: coming no closer
    static constexpr int kMostStalledFrames = 10;
    static constexpr int kMostAttempts = 6;  // ways looked for to one stop
    static constexpr int kSidestepFrames = 25;

    enum class Leg { Reached, Blocked, LeftTheLevel, Stuck };

    bool left(const DungeonRoute& route) { return test->activeScene().name() != route.scene; }

    void stepAside(engine::Key side) {
        auto& input = test->service<engine::InputService>();
        input.queue(engine::KeyDownEvent{side});
        test.runFrames(kSidestepFrames, kFrameTime);
        input.queue(engine::KeyUpEvent{side});
        test.runFrames(1, kFrameTime);
    }

    /// Turns to `target` on the spot, then walks at it until there or past it (a wall corner
    /// held the player off the line). Held up on the way, it is Blocked; held up at the last
    /// corner, pressed against what shuts off a stop the surface does not reach, it is there.
    Leg walkTo(const DungeonRoute& route, engine::Vec3 target, bool last) {
        auto& input = test->service<engine::InputService>();
        if (flatDistance(target) <= kCornerReached)
            return Leg::Reached;
        for (float turn = turnTowards(target); std::fabs(turn) > 0.5f; turn = turnTowards(target)) {
            turn = std::fmax(-kMostTurnPerFrame, std::fmin(kMostTurnPerFrame, turn));
            input.queue(engine::MouseMotionEvent{turn / kDegreesPerPixel, 0.0f});
            test.runFrames(1, kFrameTime);
            if (left(route))
                return Leg::LeftTheLevel;
            if (++frames_ > kMostFrames) {
                ADD_FAILURE() << "stuck turning, " << turn << " degrees to go at "
                              << flatDistance(target);
                return Leg::Stuck;
            }
        }
        input.queue(engine::KeyDownEvent{engine::Key::W});
        int stalled = 0;  // frames without coming closer
        for (float distance = flatDistance(target); distance > kCornerReached;) {
            test.runFrames(1, kFrameTime);
            if (left(route))
                return Leg::LeftTheLevel;
            const float now = flatDistance(target);
            stalled = now > distance - kStalledStep ? stalled + 1 : 0;
            if (now > distance || stalled > kMostStalledFrames || ++frames_ > kMostFrames)
                break;
            distance = now;
        }
        input.queue(engine::KeyUpEvent{engine::Key::W});
        test.runFrames(1, kFrameTime);
        if (left(route))
            return Leg::LeftTheLevel;
        return stalled > kMostStalledFrames && !last ? Leg::Blocked : Leg::Reached;
    }

    int frames_ = 0;
};

}  // namespace game::testing
