#include "platform/imgui/debug_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/graphics/camera_view.h"
#include "platform/imgui/overlay_lines.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"
#include "platform/ui/interface_scale.h"

namespace engine {
namespace {

// Sizes on the reference screen; they grow with the interface scale.
constexpr float kTextPixels = 18.0f;
constexpr float kLineSpacing = 22.0f;  ///< unit: reference pixels
constexpr Vec2 kPanelCorner{8.0f, 8.0f};
constexpr float kPanelWidth = 300.0f;  ///< unit: reference pixels
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTextColor{0.9f, 1.0f, 0.9f, 1.0f};
/// The built-in font's glyphs are about this wide for their height, for telling whether two
/// labels would overlap.
constexpr float kGlyphWidth = 0.55f;
/// A label goes down at most this many rows to find a free place; further down it is no
/// longer near what it names.
constexpr int kMaxLabelRows = 8;

/// `value` with `decimals` digits after the point.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

void DebugOverlay::onPollInput() {
    if (const auto* input = engine_.findService<InputService>();
        input != nullptr && input->state().wasPressed(Key::F3)) {
        list_.setShown(!list_.shown());
    }
}

void DebugOverlay::onRender() {
    if (list_.shown())
        drawLines_(overlayLinesOf(engine_, list_));
}

std::vector<ScreenShape> overlayShapesOf(Engine& engine, const DebugDrawList& list,
                                         const FrameStats& stats, float frameSeconds, Vec2 screen) {
    using Kind = ScreenShape::Kind;
    const float scale = interfaceScaleOf(screen);
    const float lineSpacing = kLineSpacing * scale;
    const float textPixels = kTextPixels * scale;
    const double milliseconds = static_cast<double>(frameSeconds) * 1000.0;
    const std::string rows[] = {
        "frame " + fixed(milliseconds, 1) + " ms" +
            (frameSeconds > 0.0f
                 ? " (" + fixed(1.0 / static_cast<double>(frameSeconds), 0) + " fps)"
                 : std::string()),
        "draw calls " + std::to_string(stats.drawCalls) + ", batches " +
            std::to_string(stats.batches),
        "objects " + std::to_string(stats.instances) + ", culled " +
            std::to_string(stats.culledInstances),
        "triangles " + std::to_string(stats.triangles) + ", lights " + std::to_string(stats.lights),
    };
    std::vector<ScreenShape> shapes;
    const Vec2 corner = kPanelCorner * scale;
    const float width = kPanelWidth * scale;
    const float height = lineSpacing * static_cast<float>(std::size(rows)) + 8.0f * scale;
    const PixelRect panel{corner, corner + Vec2{width, height}};
    shapes.push_back({Kind::fill, panel, kPanelColor, 0.0f, {}, {}, 0.0f});
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Vec2 top =
            corner + Vec2{6.0f, 4.0f} * scale + Vec2{0.0f, lineSpacing * static_cast<float>(i)};
        shapes.push_back({Kind::text,
                          {top, top + Vec2{width - 12.0f * scale, lineSpacing}},
                          kTextColor,
                          textPixels,
                          rows[i],
                          {},
                          0.0f});
    }

    const Ref<Camera> camera = Camera::main(engine);
    if (!camera)
        return shapes;
    const CameraView view = cameraViewOf(camera.get(), screen);
    // Labels of things close together on the screen (an agent's state above its perception
    // radius) would print over each other: each goes down a row until it meets nothing placed.
    std::vector<PixelRect> taken{panel};
    const auto overlapsTaken = [&](const PixelRect& rect) {
        return std::any_of(taken.begin(), taken.end(), [&](const PixelRect& other) {
            return rect.min.x < other.max.x && other.min.x < rect.max.x &&
                   rect.min.y < other.max.y && other.min.y < rect.max.y;
        });
    };
    for (const DebugLabel& label : list.labels()) {
        const std::optional<Vec2> point = screenPointOf(view, label.at, screen);
        if (!point)
            continue;
        const float halfWidth =
            kGlyphWidth * textPixels * static_cast<float>(label.text.size()) * 0.5f;
        PixelRect rect{*point - Vec2{halfWidth, lineSpacing * 0.5f},
                       *point + Vec2{halfWidth, lineSpacing * 0.5f}};
        for (int row = 0; row < kMaxLabelRows && overlapsTaken(rect); ++row) {
            rect.min.y += lineSpacing;
            rect.max.y += lineSpacing;
        }
        taken.push_back(rect);
        shapes.push_back({Kind::text, rect, label.color, textPixels, label.text, {}, 0.5f});
    }
    return shapes;
}

}  // namespace engine
