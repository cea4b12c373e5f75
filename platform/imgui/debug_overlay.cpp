#include "platform/imgui/debug_overlay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/graphics/camera_view.h"
#include "platform/imgui/overlay_lines.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

constexpr float kTextPixels = 18.0f;
constexpr float kLineSpacing = 22.0f;  ///< unit: pixels
constexpr Vec2 kPanelCorner{8.0f, 8.0f};
constexpr float kPanelWidth = 300.0f;  ///< unit: pixels
constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kTextColor{0.9f, 1.0f, 0.9f, 1.0f};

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
    const float height = kLineSpacing * static_cast<float>(std::size(rows)) + 8.0f;
    shapes.push_back({Kind::fill,
                      {kPanelCorner, kPanelCorner + Vec2{kPanelWidth, height}},
                      kPanelColor,
                      0.0f,
                      {},
                      {}});
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Vec2 top = kPanelCorner + Vec2{6.0f, 4.0f + kLineSpacing * static_cast<float>(i)};
        shapes.push_back({Kind::text,
                          {top, top + Vec2{kPanelWidth - 12.0f, kLineSpacing}},
                          kTextColor,
                          kTextPixels,
                          rows[i],
                          {}});
    }

    const Ref<Camera> camera = Camera::main(engine);
    if (!camera)
        return shapes;
    const CameraView view = cameraViewOf(camera.get(), screen);
    for (const DebugLabel& label : list.labels()) {
        const std::optional<Vec2> point = screenPointOf(view, label.at, screen);
        if (!point)
            continue;
        const Vec2 half{kPanelWidth * 0.5f, kLineSpacing * 0.5f};
        shapes.push_back({Kind::text,
                          {*point - Vec2{0.0f, half.y}, *point + half},
                          label.color,
                          kTextPixels,
                          label.text,
                          {}});
    }
    return shapes;
}

}  // namespace engine
