#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/camera_view.h"
#include "platform/graphics/cull_grid.h"
#include "platform/graphics/draw_batches.h"
#include "platform/graphics/drawable_cache.h"
#include "platform/graphics/frame_light.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/color.h"

namespace engine {

class Engine;

/// A line renderer as drawn: a flat band facing the eye.
struct LineSegment {
    Vec3 start;
    Vec3 end;
    float width = 0.0f;  ///< unit: world units
    Color color;
};

/// Everything one frame draws, read from the active scene without touching the GPU: the view
/// of the main camera, the ambient light and the lights, the visible mesh renderers grouped
/// into instanced batches with the lights of each, and the lines.
struct FramePlan {
    /// The main camera's view; none when the scene has no enabled camera (nothing is drawn).
    std::optional<CameraView> camera;
    /// The ambient light, linear, times its intensity.
    Vec3 ambient;
    std::vector<FrameLight> lights;
    /// Opaque batches first, then those whose colour lets light through (alpha below 1).
    std::vector<DrawBatch> batches;
    std::vector<LineSegment> lines;
    /// Renderers with something to draw left out because they lie outside the view (switched
    /// off ones among them).
    std::size_t culledInstances = 0;
};

/// Plans frame after frame of the engine's active scene, keeping between frames what it derived
/// from the renderers that did not change (see DrawableCache) and a grid of them for culling
/// (see CullGrid); the plans are the same as planFrame's.
///
/// It reads the scene's list of changed objects, so the scene has one such planner: the
/// renderer's. Anyone else plans with planFrame.
class FramePlanner {
  public:
    FramePlan plan(Engine& engine, Vec2 screenSize) { return plan(engine, screenSize, true); }

  private:
    friend FramePlan planFrame(Engine& engine, Vec2 screenSize);

    /// Without `takeChanges` the plan starts afresh and leaves the scene's list of changed
    /// objects alone.
    FramePlan plan(Engine& engine, Vec2 screenSize, bool takeChanges);

    DrawableCache drawables_;
    CullGrid grid_;
    /// One bit per renderer in the scene's order: shown in this frame.
    std::vector<std::uint64_t> shown_;
};

/// Reads the active scene of `engine` for a screen of `screenSize` pixels. Renderers whose
/// object has no MeshHolder with a mesh are left out, as are objects with non-finite
/// placements; of more than kMaxFrameLights lights the ones nearest the camera are kept.
/// Components count by their registered types (MeshRenderer, Camera, PointLightSource, ...).
FramePlan planFrame(Engine& engine, Vec2 screenSize);

/// A colour as the shaders compute with it: each channel from display terms to linear
/// (gamma 2.2), clamped to [0, 1] first; NaN counts as 0.
Vec3 linearColor(const Color& color);

}  // namespace engine
