/*
 * Collects coloured lines and labels for one frame and breaks cones, circles and spheres into
 * straight segments. The shapes end in line(), which drops its input while the list is hidden, so
 * their own tests of shown_ only save the trigonometry. circle() and sphere() share circleIn(),
 * which takes the plane as two axes. Hiding the list reuses the clearing done at the input poll.
 */
#include "platform/debug_draw/debug_draw_list.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/engine.h"

namespace engine {
namespace {

/// `direction` turned by `degrees` about world up (positive: from +z toward +x).
Vec3 turnedAboutUp(Vec3 direction, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // At 90 degrees c is about 0 and s is 1, so {0, 0, 1} becomes {1, 0, 0}.
    return {direction.x * c + direction.z * s, direction.y, direction.z * c - direction.x * s};
}

}  // namespace

void DebugDrawList::onPollInput() {
    lines_.clear();
    labels_.clear();
}

DebugDrawList* DebugDrawList::shownIn(Engine& engine) {
    DebugDrawList* list = engine.findService<DebugDrawList>();
    return list != nullptr && list->shown_ ? list : nullptr;
}

void DebugDrawList::setShown(bool shown) {
    shown_ = shown;
    if (!shown)
        onPollInput();
}

void DebugDrawList::line(Vec3 from, Vec3 to, Color color) {
    if (shown_)
        lines_.push_back({from, to, color});
}

void DebugDrawList::label(Vec3 at, std::string text, Color color) {
    if (shown_)
        labels_.push_back({at, std::move(text), color});
}

void DebugDrawList::cone(Vec3 apex, Vec3 forward, float halfAngle, float length, Color color) {
    // Flattened before normalising, so the edges keep their full length: {1, 5, 0} becomes {1, 0,
    // 0}. Straight up or down leaves zero, which draws nothing.
    const Vec3 flat = Vec3{forward.x, 0.0f, forward.z}.normalized();
    if (!shown_ || flat == Vec3::zero())
        return;
    Vec3 previous = apex + turnedAboutUp(flat, -halfAngle) * length;
    line(apex, previous, color);
    for (int i = 1; i <= kArcSegments; ++i) {
        // With a half angle of 60 the arc advances 10 degrees a step: i = 6 gives 0, straight
        // ahead, and i = 12 gives 60.
        const float angle = -halfAngle + 2.0f * halfAngle * static_cast<float>(i) / kArcSegments;
        const Vec3 next = apex + turnedAboutUp(flat, angle) * length;
        line(previous, next, color);
        previous = next;
    }
    line(previous, apex, color);
}

void DebugDrawList::circle(Vec3 centre, float radius, Color color) {
    circleIn(centre, Vec3::right(), Vec3::forward(), radius, color);
}

void DebugDrawList::sphere(Vec3 centre, float radius, Color color) {
    circleIn(centre, Vec3::right(), Vec3::forward(), radius, color);
    circleIn(centre, Vec3::right(), Vec3::up(), radius, color);
    circleIn(centre, Vec3::forward(), Vec3::up(), radius, color);
}

void DebugDrawList::circleIn(Vec3 centre, Vec3 first, Vec3 second, float radius, Color color) {
    if (!shown_)
        return;
    Vec3 previous = centre + first * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        // The last step is a full turn, so the circle closes up to float rounding.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            kCircleSegments;
        const Vec3 next =
            centre + (first * std::cos(angle) + second * std::sin(angle)) * radius;
        line(previous, next, color);
        previous = next;
    }
}

}  // namespace engine
