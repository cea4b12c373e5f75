/*
 * Turns the active scene into a plan of one frame without drawing anything. The scene's lists
 * yield the camera, the ambient light, the lights and the lines; the mesh renderers come through
 * the drawable cache, which feeds the culling grid, whose finds are put back into scene order and
 * grouped into batches. The camera comes first, as lights and renderers are both culled against
 * its view, and the light list must be final before lights are picked for each object. A planner
 * that is kept reuses its cache and grid from frame to frame, while planFrame builds one for a
 * single call.
 */
#include "platform/graphics/frame_plan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/graphics/light_picker.h"
#include "platform/lights/ambient_light.h"
#include "platform/lights/point_light_source.h"
#include "platform/lights/spot_light_source.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
namespace {

/// The soft edge of a spot light's cone starts at this share of its half angle.
constexpr float kSpotInnerShare = 0.8f;

/// What the active scene holds for drawing. Each kind is read from the scene's list of that
/// type, so a level of tens of thousands of components costs only what it draws.
struct SceneContents {
    const Camera* camera = nullptr;  ///< the main camera, as Camera::main chooses it
    const AmbientLight* ambient = nullptr;
    std::vector<const LightSource*> lights;
    std::vector<const LineRenderer*> lines;
};

/// Calls `use` with each active and enabled component of type T in the active scene.
template <typename T, typename Use>
void forEachActive(Engine& engine, Use use) {
    for (const Ref<T>& ref : engine.findComponents<T>()) {
        T& component = ref.get();
        if (component.activeAndEnabled())
            use(component);
    }
}

// Gathers plain pointers to scene components, so the result is good only while those components
// live; plan uses it within one call.
SceneContents contentsOf(Engine& engine) {
    SceneContents contents;
    forEachActive<LightSource>(
        engine, [&](const LightSource& light) { contents.lights.push_back(&light); });
    forEachActive<LineRenderer>(engine,
                                [&](const LineRenderer& line) { contents.lines.push_back(&line); });
    forEachActive<Camera>(engine, [&](const Camera& camera) {
        // The comparison is strict, so the first of equals wins: with draw orders 0, 5, 5 the
        // second camera is chosen.
        if (contents.camera == nullptr || camera.drawOrder > contents.camera->drawOrder)
            contents.camera = &camera;
    });
    forEachActive<AmbientLight>(engine, [&](const AmbientLight& ambient) {
        if (contents.ambient == nullptr)
            contents.ambient = &ambient;
    });
    return contents;
}

Vec3 ambientOf(const AmbientLight* ambient) {
    if (ambient == nullptr)
        return linearColor(AmbientLight::kDefaultColor) * AmbientLight::kDefaultIntensity;
    // The finite test comes first so that neither NaN nor infinity reaches the shaders; a negative
    // intensity counts as 0 too.
    const float intensity =
        std::isfinite(ambient->intensity) ? std::max(0.0f, ambient->intensity) : 0.0f;
    return linearColor(ambient->color) * intensity;
}

std::vector<FrameLight> lightsOf(const std::vector<const LightSource*>& sources,
                                 const CameraView& view) {
    std::vector<FrameLight> lights;
    for (const LightSource* source : sources) {
        FrameLight light;
        light.position = source->object().position();
        light.range = source->range;
        light.intensity = source->intensity;
        // The finite tests are needed beside the comparisons, since NaN <= 0 is false and would
        // let a broken light through.
        if (!isFinite(light.position) || !std::isfinite(light.range) || light.range <= 0.0f ||
            !std::isfinite(light.intensity) || light.intensity <= 0.0f) {
            continue;  // a light that reaches nothing
        }
        // Whatever a light outside the view reaches lies outside the view too.
        if (!view.mayShow({light.position, light.range}))
            continue;
        light.radiance = linearColor(source->color) * light.intensity;
        if (const auto* spot = dynamic_cast<const SpotLightSource*>(source)) {
            // An angle of 60 degrees gives a half angle of 30, so cosOuter is about 0.866; the
            // soft edge begins at 24 degrees, where cosInner is about 0.914. The inner cosine is
            // the larger one because the cosine falls as the angle grows. The clamp keeps the half
            // angle between 0.5 and 89.5 degrees.
            const float angle = std::isfinite(spot->spotAngle) ? spot->spotAngle : 30.0f;
            const float half =
                std::clamp(angle, 1.0f, 179.0f) * 0.5f * std::numbers::pi_v<float> / 180.0f;
            light.kind = FrameLight::Kind::spot;
            light.direction = source->object().forward();
            light.cosOuter = std::cos(half);
            light.cosInner = std::cos(half * kSpotInnerShare);
        }
        lights.push_back(light);
    }
    // Indexes must stay within 0 to 254, as 255 marks an empty light slot. Up to the limit the
    // lights keep the order they were found in; beyond it they end up sorted by distance, with
    // ties in their former order.
    if (lights.size() > kMaxFrameLights) {
        std::stable_sort(lights.begin(), lights.end(),
                         [&](const FrameLight& a, const FrameLight& b) {
                             return Vec3::distance(a.position, view.position) <
                                    Vec3::distance(b.position, view.position);
                         });
        lights.resize(kMaxFrameLights);
    }
    return lights;
}

}  // namespace

Vec3 linearColor(const Color& color) {
    // Clamping comes before the power, because a negative base with exponent 2.2 yields NaN. A
    // channel of 0.5 becomes about 0.218.
    const Color clamped = clampedColor(color);
    const auto linear = [](float value) { return std::pow(value, 2.2f); };
    return {linear(clamped.r), linear(clamped.g), linear(clamped.b)};
}

FramePlan planFrame(Engine& engine, Vec2 screenSize) {
    FramePlanner once;
    return once.plan(engine, screenSize, false);
}

FramePlan FramePlanner::plan(Engine& engine, Vec2 screenSize, bool takeChanges) {
    FramePlan plan;
    SceneContents contents = contentsOf(engine);
    // Without a camera the cache is not updated either, so this call does not take the scene's
    // changed objects.
    if (contents.camera == nullptr)
        return plan;
    const CameraView& view = plan.camera.emplace(cameraViewOf(*contents.camera, screenSize));
    plan.ambient = ambientOf(contents.ambient);
    plan.lights = lightsOf(contents.lights, view);
    // Picks are indexes into plan.lights, so that list must not be reordered or cut after this
    // point.
    const LightPicker picker(plan.lights);

    // The cache is updated before the grid that reads it, and both before the visit, so that slots
    // and ranks all belong to this frame.
    drawables_.update(engine.activeScene(), takeChanges);
    grid_.update(drawables_);
    // The grid finds the shown renderers cell by cell; they are drawn in the scene's order,
    // so that batches and their instances come in the same order whatever the grid.
    shown_.assign((drawables_.order().size() + 63) / 64, 0);
    plan.culledInstances = grid_.visit(drawables_, view, [&](std::uint32_t slot) {
        const std::uint32_t rank = drawables_.at(slot).rank;
        // One bit for each rank: rank 70 sets bit 6 of word 1. The array is rounded up to whole
        // words, so 65 renderers take two.
        shown_[rank / 64] |= std::uint64_t{1} << (rank % 64);
    });
    BatchBuilder batches;
    for (std::size_t word = 0; word < shown_.size(); ++word) {
        // Each round handles the lowest set bit and then clears it: binary 10100 gives bit 2, then
        // bit 4. Ranks thus come out ascending, and empty words cost one test.
        for (std::uint64_t bits = shown_[word]; bits != 0; bits &= bits - 1) {
            const std::size_t rank = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            const DrawableCache::Drawable& drawable = drawables_.at(drawables_.order()[rank]);
            const MeshRenderer& renderer = *drawable.renderer;
            // Asked anew in each frame, because the cache does not record whether a renderer is
            // switched on.
            if (!renderer.activeAndEnabled())
                continue;
            batches.add(*drawable.mesh, renderer.shownMaterial(), drawable.world,
                        picker.pick(drawable.sphere));
        }
    }
    plan.batches = batches.take();
    // Moves opaque batches to the front and keeps the order within both groups: alphas 1, 0.5, 1
    // become 1, 1, 0.5.
    std::stable_partition(plan.batches.begin(), plan.batches.end(),
                          [](const DrawBatch& batch) { return batch.material.color.a >= 1.0f; });

    // Lines are not culled against the view; only those with non-finite values or without a
    // positive width are dropped.
    for (const LineRenderer* line : contents.lines) {
        LineSegment segment{line->point(0), line->point(1), line->width, clampedColor(line->color)};
        if (isFinite(segment.start) && isFinite(segment.end) && std::isfinite(segment.width) &&
            segment.width > 0.0f) {
            plan.lines.push_back(segment);
        }
    }
    return plan;
}

}  // namespace engine
