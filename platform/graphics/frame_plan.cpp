#include "platform/graphics/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/graphics/light_picker.h"
#include "platform/graphics/world_placement.h"
#include "platform/lights/ambient_light.h"
#include "platform/lights/spot_light_source.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
namespace {

/// The soft edge of a spot light's cone starts at this share of its half angle.
constexpr float kSpotInnerShare = 0.8f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float channel(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

Color sanitized(const Color& color) {
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

/// The sphere around a mesh's box placed by `world`: centred on the box's centre, reaching
/// its farthest corner.
BoundingSphere sphereAround(const Bounds& bounds, const Matrix4& world) {
    const Vec3 half = bounds.size() * 0.5f;
    float radius = 0.0f;
    for (const float x : {-half.x, half.x}) {
        for (const float y : {-half.y, half.y}) {
            for (const float z : {-half.z, half.z})
                radius = std::max(radius, world.transformDirection({x, y, z}).length());
        }
    }
    return {world.transformPoint(bounds.center()), radius};
}

Vec3 ambientOf(Engine& engine) {
    for (const Ref<AmbientLight>& ambient : engine.findComponents<AmbientLight>()) {
        if (ambient->activeAndEnabled()) {
            const float intensity =
                std::isfinite(ambient->intensity) ? std::max(0.0f, ambient->intensity) : 0.0f;
            return linearColor(ambient->color) * intensity;
        }
    }
    return linearColor(AmbientLight::kDefaultColor) * AmbientLight::kDefaultIntensity;
}

std::vector<FrameLight> lightsOf(Engine& engine, const CameraView& view) {
    std::vector<FrameLight> lights;
    for (const Ref<LightSource>& source : engine.findComponents<LightSource>()) {
        if (!source->activeAndEnabled())
            continue;
        FrameLight light;
        light.position = source->object().position();
        light.range = source->range;
        light.intensity = source->intensity;
        if (!finite(light.position) || !std::isfinite(light.range) || light.range <= 0.0f ||
            !std::isfinite(light.intensity) || light.intensity <= 0.0f) {
            continue;  // a light that reaches nothing
        }
        // Whatever a light outside the view reaches lies outside the view too.
        if (!view.mayShow({light.position, light.range}))
            continue;
        light.radiance = linearColor(source->color) * light.intensity;
        if (const auto* spot = dynamic_cast<const SpotLightSource*>(&source.get())) {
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
    const auto linear = [](float value) { return std::pow(channel(value), 2.2f); };
    return {linear(color.r), linear(color.g), linear(color.b)};
}

FramePlan planFrame(Engine& engine, Vec2 screenSize) {
    FramePlan plan;
    const Ref<Camera> camera = Camera::main(engine);
    if (camera.empty())
        return plan;
    const CameraView& view = plan.camera.emplace(cameraViewOf(camera.get(), screenSize));
    plan.ambient = ambientOf(engine);
    plan.lights = lightsOf(engine, view);
    const LightPicker picker(plan.lights);

    BatchBuilder batches;
    for (const Ref<MeshRenderer>& renderer : engine.findComponents<MeshRenderer>()) {
        if (!renderer->activeAndEnabled())
            continue;
        const SceneObject& object = renderer->object();
        const Ref<MeshHolder> holder = object.findComponent<MeshHolder>();
        if (holder.empty() || !holder->hasMesh() || holder->mesh().triangleCount() == 0)
            continue;
        const Mesh& mesh = holder->mesh();
        const Matrix4 world = worldMatrixOf(object);
        const BoundingSphere sphere = sphereAround(mesh.bounds(), world);
        if (!finite(sphere.center) || !std::isfinite(sphere.radius))
            continue;
        if (!view.mayShow(sphere)) {
            ++plan.culledInstances;
            continue;
        }
        Material material = renderer->material();
        material.color = sanitized(material.color);
        batches.add(mesh, material, world, picker.pick(sphere));
    }
    plan.batches = batches.take();
    std::stable_partition(plan.batches.begin(), plan.batches.end(),
                          [](const DrawBatch& batch) { return batch.material.color.a >= 1.0f; });

    for (const Ref<LineRenderer>& line : engine.findComponents<LineRenderer>()) {
        if (!line->activeAndEnabled())
            continue;
        LineSegment segment{line->point(0), line->point(1), line->width, sanitized(line->color)};
        if (finite(segment.start) && finite(segment.end) && std::isfinite(segment.width) &&
            segment.width > 0.0f) {
            plan.lines.push_back(segment);
        }
    }
    return plan;
}

}  // namespace engine
