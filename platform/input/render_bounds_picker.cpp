/*
 * Finds the nearest drawn object along a ray by testing world boxes, not triangles. For each
 * active renderer with a mesh, pick has worldBounds turn the mesh's local box into a world box,
 * and rayEntersBox tells how far along the ray that box begins. A ray can therefore hit a corner
 * of a box that the mesh itself does not fill.
 */
#include "platform/input/render_bounds_picker.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

Bounds worldBounds(const SceneObject& object, const Mesh& mesh) {
    const Bounds& local = mesh.bounds();
    std::vector<Vec3> corners;
    corners.reserve(8);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose max or min for x, y and z: 5 (binary 101) takes max.x,
        // min.y and max.z. All eight are needed, since a rotation can make any of them the
        // outermost.
        const Vec3 point{(corner & 1) != 0 ? local.max.x : local.min.x,
                         (corner & 2) != 0 ? local.max.y : local.min.y,
                         (corner & 4) != 0 ? local.max.z : local.min.z};
        corners.push_back(object.toWorldPoint(point));
    }
    return Bounds::around(corners);
}

std::optional<float> rayEntersBox(const CameraRay& ray, const Bounds& box, float maxDistance) {
    // Slabs: the ray is inside the box between the latest entry and the earliest exit over
    // the three axes.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const std::array<float, 3> origin{ray.origin.x, ray.origin.y, ray.origin.z};
    const std::array<float, 3> direction{ray.direction.x, ray.direction.y, ray.direction.z};
    const std::array<float, 3> low{box.min.x, box.min.y, box.min.z};
    const std::array<float, 3> high{box.max.x, box.max.y, box.max.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them: it misses the box or leaves the
        // interval as it is, and the division by 0 is avoided.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
    }
    // From x = 0 in direction 1, a box from 2 to 4 gives enter 2; one from -1 to 4 gives enter -1
    // and is turned away, as is a box behind the ray.
    if (enter > exit || enter <= 0.0f || enter > maxDistance)
        return std::nullopt;
    return enter;
}

std::optional<PointerHit> RenderBoundsPicker::pick(Engine& engine, const CameraRay& ray,
                                                   float maxDistance) {
    std::optional<PointerHit> nearest;
    for (const Ref<MeshRenderer>& renderer : engine.findComponents<MeshRenderer>()) {
        if (!renderer->activeAndEnabled())
            continue;
        const Ref<MeshHolder> holder = renderer->object().findComponent<MeshHolder>();
        if (holder.empty() || !holder->hasMesh())
            continue;
        const auto distance =
            rayEntersBox(ray, worldBounds(renderer->object(), holder->mesh()), maxDistance);
        // Strictly nearer: of boxes entered at the same distance the first in the scene wins.
        if (distance && (!nearest || *distance < nearest->distance))
            nearest = PointerHit{renderer->objectRef(), *distance};
    }
    return nearest;
}

}  // namespace engine
