/*
 * Gathers the debug overlay's world-space lines into one list, all of the same width: the recorded
 * debug lines first, then boxes around active triggers, then the navigation surface. Nothing is
 * kept between calls, so the result reflects the scene at the moment of the call. Trigger shapes
 * are reduced to half extents, which addBox turns into rotated corners and edges.
 */
#include "platform/imgui/overlay_lines.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/collision_volume.h"

namespace engine {
namespace {

constexpr Color kTriggerColor{1.0f, 0.85f, 0.2f, 0.9f};
constexpr Color kSurfaceColor{0.2f, 0.8f, 1.0f, 0.5f};
/// Keeps the surface's edges from sinking into the floor they lie on. Unit: world units.
constexpr float kSurfaceLift = 0.05f;

/// Half the extent of a volume's shape along the object's axes, the object's scale applied.
Vec3 halfExtentsOf(const CollisionVolume& volume, Vec3 scale) {
    if (const auto* box = dynamic_cast<const BoxVolume*>(&volume))
        return Vec3::scale(box->size, scale) * 0.5f;
    // A sphere takes the largest of the three scales, so its box is a cube even under uneven
    // scaling.
    if (const auto* sphere = dynamic_cast<const SphereVolume*>(&volume))
        return Vec3::one() * (sphere->radius * std::max({scale.x, scale.y, scale.z}));
    // The height runs along y and is taken as the full length. Radius 0.5 and height 2 under scale
    // (1, 2, 3) give half extents (1.5, 2, 1.5).
    if (const auto* capsule = dynamic_cast<const CapsuleVolume*>(&volume)) {
        const float radius = capsule->radius * std::max(scale.x, scale.z);
        return {radius, capsule->height * scale.y * 0.5f, radius};
    }
    // Zero tells addBox that there is no box to draw for this kind of volume.
    return Vec3::zero();
}

void addBox(std::vector<LineSegment>& lines, const SceneObject& object,
            const CollisionVolume& volume) {
    const Vec3 scale = object.worldScale();
    const Vec3 half = halfExtentsOf(volume, scale);
    if (half == Vec3::zero())
        return;
    const Rotation rotation = object.rotation();
    // The offset is in the object's own axes, so it is scaled first, then rotated, then moved to
    // the object's position.
    const Vec3 centre = object.position() + rotation * Vec3::scale(volume.offset, scale);
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index pick the positive side of x, y and z: corner 5 (binary 101)
        // is (+x, -y, +z).
        const Vec3 local{(i & 1) != 0 ? half.x : -half.x, (i & 2) != 0 ? half.y : -half.y,
                         (i & 4) != 0 ? half.z : -half.z};
        corners[static_cast<std::size_t>(i)] = centre + rotation * local;
    }
    // Corners differ in one bit along each edge.
    for (int i = 0; i < 8; ++i) {
        for (const int bit : {1, 2, 4}) {
            // Starting only from the corner whose bit is clear yields each edge once: 8 corners *
            // 3 bits / 2 = 12 lines.
            if ((i & bit) == 0) {
                lines.push_back({corners[static_cast<std::size_t>(i)],
                                 corners[static_cast<std::size_t>(i | bit)], kOverlayLineWidth,
                                 kTriggerColor});
            }
        }
    }
}

}  // namespace

std::vector<LineSegment> overlayLinesOf(Engine& engine, const DebugDrawList& list) {
    std::vector<LineSegment> lines;
    for (const DebugLine& line : list.lines())
        lines.push_back({line.from, line.to, kOverlayLineWidth, line.color});

    for (const Ref<CollisionVolume>& volume : engine.findComponents<CollisionVolume>()) {
        if (volume->trigger && volume->activeAndEnabled())
            addBox(lines, volume->object(), volume.get());
    }

    // The service is optional; without it the surface is simply left out.
    if (const auto* navigation = engine.findService<NavigationService>()) {
        const Vec3 lift{0.0f, kSurfaceLift, 0.0f};
        for (const auto& triangle : navigation->surface().triangles()) {
            for (std::size_t i = 0; i < 3; ++i) {
                // The modulo closes the triangle with an edge from corner 2 back to corner 0. An
                // edge shared by two triangles is added twice.
                lines.push_back({triangle[i] + lift, triangle[(i + 1) % 3] + lift,
                                 kOverlayLineWidth, kSurfaceColor});
            }
        }
    }
    return lines;
}

}  // namespace engine
