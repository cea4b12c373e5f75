#pragma once

#include <array>
#include <optional>

#include "platform/graphics/matrix4.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/render/camera.h"

namespace engine {

/// A sphere in the world: what culling and light selection know of an object's extent.
struct BoundingSphere {
    Vec3 center;
    float radius = 0.0f;
};

/// What a camera sees on a screen of a given size: its matrices and the planes of its view.
struct CameraView {
    Vec3 position;
    Matrix4 view;            ///< world to eye space
    Matrix4 projection;      ///< eye space to clip space
    Matrix4 viewProjection;  ///< world to clip space
    /// The six planes of the view volume (left, right, bottom, top, near, far) as
    /// (a, b, c, d) with a point p inside when a p.x + b p.y + c p.z + d >= 0, (a, b, c) unit.
    std::array<std::array<float, 4>, 6> planes{};

    /// False only when the sphere lies wholly outside one of the planes.
    bool mayShow(const BoundingSphere& sphere) const;
};

/// The camera's view on a screen of `screenSize` pixels, from its object's world position and
/// rotation. Settings a projection cannot use are taken at their nearest usable value: the
/// field of view within [1, 179] degrees, the near clip at least 0.001, the far clip beyond the
/// near one; a screen without area counts as square.
CameraView cameraViewOf(const Camera& camera, Vec2 screenSize);

/// The pixel (from the top left, y downward) at which a world point shows; none for a point
/// at or behind the eye's plane.
std::optional<Vec2> screenPointOf(const CameraView& view, Vec3 worldPoint, Vec2 screenSize);

}  // namespace engine
