#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/math/vec3.h"
#include "platform/render/color.h"

namespace engine {

class Engine;

/// A line in the world for the debug overlay. Unit: world units.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
};

/// A text shown at a world point by the debug overlay.
struct DebugLabel {
    Vec3 at;
    std::string text;
    Color color;
};

/// What components ask the debug overlay to show in this frame: lines and labels in the
/// world. Components add to it in their frame handlers; the overlay reads it when it draws,
/// and the list starts empty at every input poll. While the overlay is hidden, additions are
/// dropped, so a component that draws every frame costs almost nothing then; runs without an
/// overlay (headless ones) have no list at all.
///
///     if (DebugDrawList* debug = DebugDrawList::shownIn(engine()))
///         debug->line(from, to, Color::white());
class DebugDrawList : public Service {
  public:
    /// First at the input poll, so the previous frame's lines are gone before anyone adds.
    static constexpr int kOrder = -100;

    std::string_view name() const override { return "debug drawing"; }
    int order() const override { return kOrder; }
    void onPollInput() override;

    /// The list of `engine` while the overlay shows; null when hidden or absent.
    static DebugDrawList* shownIn(Engine& engine);

    bool shown() const { return shown_; }
    /// Hiding also drops what was added.
    void setShown(bool shown);

    void line(Vec3 from, Vec3 to, Color color);
    void label(Vec3 at, std::string text, Color color);
    /// A flat view cone about world up: two edges from `apex` at `halfAngle` degrees either
    /// side of `forward` (its height is ignored), `length` long, joined by an arc.
    void cone(Vec3 apex, Vec3 forward, float halfAngle, float length, Color color);
    /// A circle of `radius` about `centre` in the horizontal plane, of kCircleSegments lines.
    void circle(Vec3 centre, float radius, Color color);
    /// A sphere as its three circles through `centre`, one in each axis plane.
    void sphere(Vec3 centre, float radius, Color color);

    const std::vector<DebugLine>& lines() const { return lines_; }
    const std::vector<DebugLabel>& labels() const { return labels_; }

    /// Segments of a cone's arc.
    static constexpr int kArcSegments = 12;
    /// Segments of a full circle.
    static constexpr int kCircleSegments = 32;

  private:
    /// A circle in the plane of the unit axes `first` and `second`.
    void circleIn(Vec3 centre, Vec3 first, Vec3 second, float radius, Color color);

    bool shown_ = false;
    std::vector<DebugLine> lines_;
    std::vector<DebugLabel> labels_;
};

}  // namespace engine
