#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/service.h"
#include "platform/debug_draw/debug_draw_list.h"
#include "platform/graphics/frame_plan.h"
#include "platform/graphics/frame_stats.h"
#include "platform/imgui/screen_shapes.h"

namespace engine {

class Engine;

/// The debug overlay: F3 shows and hides it. While it shows, the renderer draws its lines in
/// the world (what components added to the DebugDrawList, trigger volumes, the navigation
/// surface) and the ScreenPainter paints its text (frame time and renderer counts, the
/// components' labels at their places on the screen).
class DebugOverlay : public Service {
  public:
    /// After the input service has applied the frame's keys, and before the renderer draws.
    static constexpr int kOrder = 40;

    /// Where the overlay's world lines go each rendered frame (the renderer's overlay lines).
    using LineSink = std::function<void(const std::vector<LineSegment>&)>;

    /// `list` belongs to the same engine and outlives the overlay.
    DebugOverlay(Engine& engine, DebugDrawList& list, LineSink drawLines)
        : engine_(engine), list_(list), drawLines_(std::move(drawLines)) {}

    std::string_view name() const override { return "debug overlay"; }
    int order() const override { return kOrder; }
    void onPollInput() override;
    void onRender() override;

  private:
    Engine& engine_;
    DebugDrawList& list_;
    LineSink drawLines_;
};

/// The overlay's text on a screen of `screen` pixels, sized for the reference screen and
/// scaled with the interface: a panel at the top left with the frame time (`frameSeconds`)
/// and the renderer's counts of its last frame, then each label of `list` centred on the
/// screen point where the main camera sees it, moved down row by row while it would overlap
/// the panel or a label placed before it (labels behind the camera, or with no main camera,
/// are left out).
std::vector<ScreenShape> overlayShapesOf(Engine& engine, const DebugDrawList& list,
                                         const FrameStats& stats, float frameSeconds, Vec2 screen);

}  // namespace engine
