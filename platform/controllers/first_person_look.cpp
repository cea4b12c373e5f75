/*
 * Turns pixels of travel into yaw on the object and pitch and roll on the camera. onStart takes
 * the camera's own angles as the starting point; after that, turn rebuilds the camera's local
 * rotation from pitch_ and roll_, and requestRoll only sets the target that turn eases toward.
 */
#include "platform/controllers/first_person_look.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/math/rotation.h"
#include "platform/settings/player_settings.h"

namespace engine {
namespace {

/// Past straight up or down the view would turn over.
constexpr float kSteepestPitch = 89.0f;

/// The same angle between -180 and 180 degrees.
float signedDegrees(float degrees) {
    // Takes off the nearest number of full turns: 350 gives -10, 190 gives -170. An infinite angle
    // gives NaN, hence the check below.
    const float wrapped = std::remainder(degrees, 360.0f);
    return std::isfinite(wrapped) ? wrapped : 0.0f;
}

float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

float moveToward(float from, float to, float maxStep) {
    return from < to ? std::min(from + maxStep, to) : std::max(from - maxStep, to);
}

}  // namespace

void FirstPersonLook::onStart() {
    if (camera.empty() && object().childCount() > 0)
        camera = object().child(0);
    if (camera.alive()) {
        const Vec3 euler = camera->localRotation().toEuler();
        pitch_ = signedDegrees(euler.x);
        roll_ = rollTarget_ = signedDegrees(euler.z);
    }
}

void FirstPersonLook::requestRoll(float degrees) {
    rollTarget_ = signedDegrees(degrees);
}

void FirstPersonLook::turn(Vec2 mouseMovement, const PlayerSettings& settings, float seconds) {
    const float scale = finiteOrZero(degreesPerPixel) * settings.mouseSensitivity;
    // Mouse pixels run downward; the look's up is positive, as LookAxis has it.
    Vec2 degrees{(finiteOrZero(mouseMovement.x) + finiteOrZero(LookAxis.x)) * scale,
                 (finiteOrZero(LookAxis.y) - finiteOrZero(mouseMovement.y)) * scale};
    LookAxis = {};
    if (settings.invertLook)
        degrees.y = -degrees.y;

    // Multiplied from the left, the turn is about world up even when the object is tilted.
    if (degrees.x != 0.0f)
        object().setRotation(Rotation::angleAxis(degrees.x, Vec3::up()) * object().rotation());

    // Up is negative, so `high` is the smaller number. Sorting the limits keeps std::clamp's
    // bounds in order: 120 and -120 become -89 and 89.
    const float high = std::clamp(std::min(minPitch, maxPitch), -kSteepestPitch, kSteepestPitch);
    const float low = std::clamp(std::max(minPitch, maxPitch), -kSteepestPitch, kSteepestPitch);
    pitch_ = std::clamp(pitch_ - degrees.y, high, low);
    const float rollStep =
        std::max(finiteOrZero(rollSpeed), 0.0f) * std::max(finiteOrZero(seconds), 0.0f);
    roll_ = moveToward(roll_, rollTarget_, rollStep);
    if (camera.alive()) {
        // Roll applies first, about the forward axis, so it leaves the viewing direction alone.
        camera->setLocalRotation(Rotation::angleAxis(pitch_, Vec3::right()) *
                                 Rotation::angleAxis(roll_, Vec3::forward()));
    }
}

}  // namespace engine
