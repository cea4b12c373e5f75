/*
 * Walks an object about the place where it started. A timed sequence picks the goals while the
 * frame handler moves toward the current one; they meet only in goal_, so a goal may change in
 * mid-walk. Progress is logged and kept in preferences.
 */
#include "app/game/wanderer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace game_app {
namespace {

std::string groundText(engine::Vec3 point) {
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.z) + ")";
}

/// One more, stopping at the largest count a preference holds: a count read back from an
/// edited store may already be there.
std::int32_t countedOnce(std::int32_t count) {
    // Adding one to 2147483647 would be signed overflow, which C++ leaves undefined.
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

}  // namespace

void Wanderer::onStart() {
    home_ = object().position();
    goal_ = home_;
    strides_ = engine().preferences().getInt("WanderStrides");
    pointedFrames_ = engine().preferences().getInt("WanderPointedFrames");
    startSequence(roam(), "roam");
}

// Never waits for arrival: the rest starts as the goal is set. With the default values a rest of
// 0.2 to 0.8 s allows 0.3 to 1.2 m of walking, so a farther goal is replaced before it is reached.
engine::Sequence Wanderer::roam() {
    for (;;) {
        // Dropping the height can only shorten the offset, so the goal stays within radius of
        // home_.
        const engine::Vec3 offset = engine().random().insideUnitSphere() * radius;
        goal_ = home_ + engine::Vec3{offset.x, 0.0f, offset.z};
        strides_ = countedOnce(strides_);
        const engine::Vec3 start = object().position();
        engine().preferences().setInt("WanderStrides", strides_);
        engine().preferences().setFloat("WanderX", start.x);
        engine().preferences().setFloat("WanderZ", start.z);
        log().info("wanderer stride " + std::to_string(strides_) + " from " + groundText(start) +
                   " to " + groundText(goal_));
        co_await engine::waitSeconds(engine().random().range(restMin, restMax));
    }
}

void Wanderer::onFrame() {
    if (engine().service<engine::InputService>().state().wasPressed(turnKey)) {
        // Mirrors the goal through home_, keeping its distance: with home x 1 and goal x 2, the
        // new goal x is 0.
        goal_ = home_ * 2.0f - goal_;
        log().info("wanderer turns toward " + groundText(goal_));
    }
    const engine::Vec3 toGoal = goal_ - object().position();
    // The cap prevents overshooting: at 60 frames a second a full step is 0.025 m, but with 0.01 m
    // left it moves just 0.01.
    const float step = std::min(toGoal.length(), speed * frameTime());
    object().setPosition(object().position() + toGoal.normalized() * step);
}

void Wanderer::onPointerOver() {
    if (!pointed_)
        log().info("wanderer pointed at");
    // The flag limits the log to one line per visit, while every call still adds to the count.
    pointed_ = true;
    pointedFrames_ = countedOnce(pointedFrames_);
}

void Wanderer::onPointerLeave() {
    pointed_ = false;
    engine().preferences().setInt("WanderPointedFrames", pointedFrames_);
    log().info("wanderer no longer pointed at, " + std::to_string(pointedFrames_) +
               " frames in all");
}

}  // namespace game_app
