#pragma once

#include <vector>

#include "platform/debug_draw/debug_draw_list.h"
#include "platform/graphics/frame_plan.h"

namespace engine {

class Engine;

/// How wide the overlay's lines are drawn. Unit: world units.
inline constexpr float kOverlayLineWidth = 0.04f;

/// The debug overlay's lines in the world: what components added to `list`, the edges of
/// every trigger volume switched on in the active scene (a box for box volumes, the box
/// around the shape for spheres and capsules), and the edges of the navigation surface's
/// triangles, lifted a little so they show above the floor.
std::vector<LineSegment> overlayLinesOf(Engine& engine, const DebugDrawList& list);

}  // namespace engine
