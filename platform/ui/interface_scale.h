#pragma once

#include <algorithm>

#include "platform/math/vec2.h"

namespace engine {

/// The screen every interface is laid out for. Unit: pixels.
inline constexpr Vec2 kReferenceScreen{1280.0f, 720.0f};

/// How much the interface's pixel sizes (offsets, text, edges) grow on a screen of `screen`
/// pixels: uniformly by the smaller of the two ratios to the reference screen, so that a layout
/// keeps its proportions and fits on any screen; anchors keep their places. 1 on the reference
/// screen, 0.5 at 640 x 360, 1.5 at 1920 x 1080; an empty screen gives 0.
inline float interfaceScaleOf(Vec2 screen) {
    return std::max(0.0f, std::min(screen.x / kReferenceScreen.x, screen.y / kReferenceScreen.y));
}

}  // namespace engine
