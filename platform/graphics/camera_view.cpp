/*
 * Turns a camera and a screen size into matrices and clipping planes, then uses them to cull
 * spheres and to place world points on the screen. Settings are made usable before any matrix is
 * built, because the planes and the screen points both derive from the combined world-to-clip
 * matrix.
 */
#include "platform/graphics/camera_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace engine {
namespace {

constexpr float kSmallestNearClip = 0.001f;

/// A usable value for a setting that may be anything a scene file allows.
float within(float value, float low, float high) {
    // NaN and either infinity give low, so an infinite field of view becomes 1 degree.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

/// Plane extraction from the rows of a world-to-clip matrix: row 3 plus or minus row i.
std::array<std::array<float, 4>, 6> planesOf(const Matrix4& m) {
    std::array<std::array<float, 4>, 6> planes{};
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            // Axis 1 with side 1 fills plane 3, the top one, from row 3 minus row 1.
            auto& plane = planes[static_cast<std::size_t>(axis * 2 + side)];
            for (int c = 0; c < 4; ++c)
                plane[static_cast<std::size_t>(c)] = m.at(3, c) + sign * m.at(axis, c);
            const float length = Vec3{plane[0], plane[1], plane[2]}.length();
            // A plane without a normal stays undivided. Otherwise d is scaled too, which makes
            // distances world units that can be compared with a radius.
            if (length > 0.0f) {
                for (float& value : plane)
                    value /= length;
            }
        }
    }
    return planes;
}

}  // namespace

bool CameraView::mayShow(const BoundingSphere& sphere) const {
    for (const auto& p : planes) {
        const float distance =
            p[0] * sphere.center.x + p[1] * sphere.center.y + p[2] * sphere.center.z + p[3];
        // A sphere of radius 2 is kept with its centre 1.5 outside a plane and dropped at 2.5.
        if (distance < -sphere.radius)
            return false;
    }
    return true;
}

CameraView cameraViewOf(const Camera& camera, Vec2 screenSize) {
    const float fieldOfView = within(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = within(camera.nearClip, kSmallestNearClip, 1e6f);
    float farClip = std::isfinite(camera.farClip) ? camera.farClip : 1e7f;
    // The factor keeps a gap at large near clips, where adding 0.001 alone would be lost to
    // rounding; the addend keeps one at small ones. A near clip of 1000 needs a far clip of at
    // least about 1001.
    farClip = std::max(farClip, nearClip * 1.001f + 0.001f);
    const bool hasArea = screenSize.x > 0.0f && screenSize.y > 0.0f;
    const float aspect = hasArea ? screenSize.x / screenSize.y : 1.0f;

    CameraView result;
    const SceneObject& eye = camera.object();
    result.position = eye.position();
    result.view = Matrix4::viewFrom(result.position, eye.rotation());
    result.projection = Matrix4::perspective(fieldOfView, aspect, nearClip, farClip);
    result.viewProjection = result.projection * result.view;
    result.planes = planesOf(result.viewProjection);
    return result;
}

std::optional<Vec2> screenPointOf(const CameraView& view, Vec3 worldPoint, Vec2 screenSize) {
    const ClipPoint clip = view.viewProjection.project(worldPoint);
    if (clip.w <= 0.0f)
        return std::nullopt;
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // On an 800 by 600 screen, x and y of 0.5 give pixel (600, 150). Points beyond the edges are
    // not refused and land outside the screen.
    return Vec2{(x + 1.0f) * 0.5f * screenSize.x, (1.0f - y) * 0.5f * screenSize.y};
}

}  // namespace engine
