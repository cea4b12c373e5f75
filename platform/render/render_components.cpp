/*
 * Implements the components that describe what is drawn and from where, and registers their names
 * for scene files. Mesh holders and mesh renderers each have two sources, a file reference from
 * the scene and a value set at run time, and the run-time value wins. Renderers read the shared
 * file material until someone asks to change it, and only then make their own copy. The camera
 * part turns screen points into world rays and picks the main camera.
 */
#include "platform/render/render_components.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

// These names are what scene files write under "type", so changing one breaks the scenes that use
// it.
void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshHolder>("MeshHolder");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<Camera>("Camera");
}

// ---- MeshHolder, MeshRenderer ------------------------------------------------------------------

const Mesh& MeshHolder::mesh() const {
    const std::shared_ptr<const Mesh> mesh = sharedMesh();
    if (!mesh) {
        throw MissingReferenceError("the MeshHolder of \"" + object().name() + "\" has no mesh");
    }
    return *mesh;
}

// Passing an empty pointer removes the run-time mesh, after which sharedMesh() falls back to the
// mesh file.
void MeshHolder::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    object().noteChange();  // the renderer keeps the mesh's bounds placed in the world
}

std::shared_ptr<const Mesh> MeshHolder::sharedMesh() const {
    return mesh_ ? mesh_ : meshFile_.shared();
}

// Calling this just to look still makes the copy, and from then on the renderer no longer shows
// the file's own material object; use shownMaterial() for reading.
Material& MeshRenderer::material() {
    if (!material_)
        material_ = std::make_unique<Material>(source_.empty() ? Material{} : *source_);
    return *material_;
}

const Material& MeshRenderer::shownMaterial() const {
    // Static because the function returns a reference, which must outlive the call; all renderers
    // with neither a copy nor a file share this one.
    static const Material kWhite;
    if (material_)
        return *material_;
    return source_.empty() ? kWhite : *source_;
}

void MeshRenderer::setMaterial(const AssetRef<Material>& material) {
    // The copy comes first: for an empty reference get() throws before either member has changed,
    // so the renderer keeps its old material.
    material_ = std::make_unique<Material>(material.get());
    source_ = material;
}

// ---- LineRenderer ------------------------------------------------------------------------------

namespace {

void checkPointIndex(std::size_t index) {
    if (index >= LineRenderer::kPointCount) {
        throw std::out_of_range("a line has points 0 and 1; there is no point " +
                                std::to_string(index));
    }
}

}  // namespace

// Both accessors check the index first, since the choice below would take any index other than 0
// for the end point.
Vec3 LineRenderer::point(std::size_t index) const {
    checkPointIndex(index);
    return index == 0 ? start_ : end_;
}

void LineRenderer::setPoint(std::size_t index, Vec3 position) {
    checkPointIndex(index);
    (index == 0 ? start_ : end_) = position;
}

// ---- Camera ------------------------------------------------------------------------------------

CameraRay Camera::rayThroughScreenPoint(Vec2 pixel, Vec2 screenSize) const {
    const Vec3 origin = object().position();
    // Also guards the divisions below, for instance while a window has no area.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return {origin, object().forward()};
    // Maps pixels to -1..1 with y turned upward: on an 800 by 600 screen (400, 300) gives (0, 0)
    // and the top-left pixel corner (0, 0) gives (-1, 1).
    const float x = 2.0f * pixel.x / screenSize.x - 1.0f;
    const float y = 1.0f - 2.0f * pixel.y / screenSize.y;
    // Dividing by 360 halves the angle and converts it to radians in one step: 60 degrees become
    // pi / 6, whose tangent is about 0.577.
    const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float aspect = screenSize.x / screenSize.y;
    // A point on the plane one unit ahead of the camera. The field of view is vertical, so only x
    // is widened by the aspect, 1.333 for 800 by 600.
    const Vec3 local = Vec3{x * tanHalf * aspect, y * tanHalf, 1.0f}.normalized();
    return {origin, (object().rotation() * local).normalized()};
}

Ref<Camera> Camera::main(Engine& engine) {
    Ref<Camera> best;
    for (const Ref<Camera>& camera : engine.findComponents<Camera>()) {
        if (!camera->activeAndEnabled())
            continue;
        // Strictly greater, so that among equal draw orders the camera found first stays.
        if (best.empty() || camera->drawOrder > best->drawOrder)
            best = camera;
    }
    return best;
}

}  // namespace engine
