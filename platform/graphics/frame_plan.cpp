#include "platform/graphics/frame_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/graphics/light_picker.h"
#include "platform/graphics/world_placement.h"
#include "platform/lights/ambient_light.h"
#include "platform/lights/point_light_source.h"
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

/// What one pass over the active scene's components finds for drawing. Components are told
/// apart by their registered type (a pointer comparison), which keeps the pass cheap on
/// levels of tens of thousands of components.
struct SceneContents {
    const Camera* camera = nullptr;  ///< the main camera, as Camera::main chooses it
    const AmbientLight* ambient = nullptr;
    std::vector<const LightSource*> lights;
    std::vector<MeshRenderer*> renderers;
    std::vector<const LineRenderer*> lines;
    /// The first mesh holder of each object that has one.
    std::unordered_map<const SceneObject*, const MeshHolder*> holders;
};

SceneContents contentsOf(Engine& engine) {
    const ComponentRegistry& registry = engine.components();
    const ComponentType* cameraType = registry.find<Camera>();
    const ComponentType* ambientType = registry.find<AmbientLight>();
    const ComponentType* pointType = registry.find<PointLightSource>();
    const ComponentType* spotType = registry.find<SpotLightSource>();
    const ComponentType* rendererType = registry.find<MeshRenderer>();
    const ComponentType* lineType = registry.find<LineRenderer>();
    const ComponentType* holderType = registry.find<MeshHolder>();

    SceneContents contents;
    const std::vector<Ref<Component>> all = engine.findComponents<Component>();
    contents.holders.reserve(all.size() / 2);
    for (const Ref<Component>& ref : all) {
        Component& component = ref.get();
        const ComponentType* type = &component.type();
        if (type == holderType) {
            contents.holders.try_emplace(&component.object(),
                                         static_cast<const MeshHolder*>(&component));
            continue;
        }
        if (!component.activeAndEnabled())
            continue;
        if (type == rendererType) {
            contents.renderers.push_back(static_cast<MeshRenderer*>(&component));
        } else if (type == pointType || type == spotType) {
            contents.lights.push_back(static_cast<const LightSource*>(&component));
        } else if (type == lineType) {
            contents.lines.push_back(static_cast<const LineRenderer*>(&component));
        } else if (type == cameraType) {
            const auto* camera = static_cast<const Camera*>(&component);
            if (contents.camera == nullptr || camera->drawOrder > contents.camera->drawOrder)
                contents.camera = camera;
        } else if (type == ambientType && contents.ambient == nullptr) {
            contents.ambient = static_cast<const AmbientLight*>(&component);
        }
    }
    return contents;
}

Vec3 ambientOf(const AmbientLight* ambient) {
    if (ambient == nullptr)
        return linearColor(AmbientLight::kDefaultColor) * AmbientLight::kDefaultIntensity;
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
        if (!finite(light.position) || !std::isfinite(light.range) || light.range <= 0.0f ||
            !std::isfinite(light.intensity) || light.intensity <= 0.0f) {
            continue;  // a light that reaches nothing
        }
        // Whatever a light outside the view reaches lies outside the view too.
        if (!view.mayShow({light.position, light.range}))
            continue;
        light.radiance = linearColor(source->color) * light.intensity;
        if (const auto* spot = dynamic_cast<const SpotLightSource*>(source)) {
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
    const Color clamped = clampedColor(color);
    const auto linear = [](float value) { return std::pow(value, 2.2f); };
    return {linear(clamped.r), linear(clamped.g), linear(clamped.b)};
}

FramePlan planFrame(Engine& engine, Vec2 screenSize) {
    FramePlan plan;
    SceneContents contents = contentsOf(engine);
    if (contents.camera == nullptr)
        return plan;
    const CameraView& view = plan.camera.emplace(cameraViewOf(*contents.camera, screenSize));
    plan.ambient = ambientOf(contents.ambient);
    plan.lights = lightsOf(contents.lights, view);
    const LightPicker picker(plan.lights);

    WorldPlacements placements;
    BatchBuilder batches;
    for (MeshRenderer* renderer : contents.renderers) {
        const SceneObject& object = renderer->object();
        const auto holder = contents.holders.find(&object);
        if (holder == contents.holders.end() || !holder->second->hasMesh())
            continue;
        const Mesh& mesh = holder->second->mesh();
        if (mesh.triangleCount() == 0)
            continue;
        const Matrix4 world = placements.of(object);
        const BoundingSphere sphere = sphereAround(mesh.bounds(), world);
        if (!finite(sphere.center) || !std::isfinite(sphere.radius))
            continue;
        if (!view.mayShow(sphere)) {
            ++plan.culledInstances;
            continue;
        }
        const Material& material = renderer->material();
        batches.add(mesh, material, world, picker.pick(sphere));
    }
    plan.batches = batches.take();
    std::stable_partition(plan.batches.begin(), plan.batches.end(),
                          [](const DrawBatch& batch) { return batch.material.color.a >= 1.0f; });

    for (const LineRenderer* line : contents.lines) {
        LineSegment segment{line->point(0), line->point(1), line->width, clampedColor(line->color)};
        if (finite(segment.start) && finite(segment.end) && std::isfinite(segment.width) &&
            segment.width > 0.0f) {
            plan.lines.push_back(segment);
        }
    }
    return plan;
}

}  // namespace engine
