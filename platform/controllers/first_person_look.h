#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec2.h"

namespace engine {

struct PlayerSettings;

/// Turns a first-person view: its object about world up (yaw), and its camera about the
/// camera's side axis (pitch, held between minPitch and maxPitch) and forward axis (roll, eased
/// toward a requested angle). The input is the mouse while the cursor is locked plus
/// `LookAxis` (an on-screen touch field or a stick), scaled by the player's mouse sensitivity
/// and inverted when the player asks for it.
///
/// The walk controller on the same object drives it once per frame, so switching the
/// controller off stops the look too; on an object without one it does nothing.
///
/// Scene fields: "camera" (unset: the object's first child), "degreesPerPixel", "minPitch",
/// "maxPitch", "rollSpeed".
class FirstPersonLook : public Component {
  public:
    /// The view that pitches and rolls; unset: the object's first child at start. Without one
    /// only the object turns.
    ObjectRef camera;
    /// Look speed at sensitivity 1: degrees of turn per pixel of mouse or finger travel.
    float degreesPerPixel = 0.15f;
    /// Highest the view looks up; degrees, negative up.
    float minPitch = -85.0f;
    /// Lowest the view looks down; degrees, positive down.
    float maxPitch = 85.0f;
    /// How fast the view rolls toward a requested roll; unit: degrees per second.
    float rollSpeed = 60.0f;
    /// The wanted view rotation of this frame, in pixels of travel: x to the right, y up.
    /// Added to the mouse; cleared when the look has used it.
    Vec2 LookAxis;

    /// Degrees, positive looking down.
    float pitch() const { return pitch_; }
    /// Degrees, positive tilting the top of the view to the left.
    float roll() const { return roll_; }
    /// The view rolls to `degrees` (any angle; 350 is -10) at rollSpeed.
    void requestRoll(float degrees);

    /// One frame of looking: `mouseMovement` in pixels (y downward, as the mouse reports it;
    /// zero when the mouse should not look), plus LookAxis, over `seconds`.
    void turn(Vec2 mouseMovement, const PlayerSettings& settings, float seconds);

    void onStart() override;

    static void describe(TypeBuilder<FirstPersonLook>& type) {
        type.field("camera", &FirstPersonLook::camera)
            .field("degreesPerPixel", &FirstPersonLook::degreesPerPixel)
            .field("minPitch", &FirstPersonLook::minPitch)
            .field("maxPitch", &FirstPersonLook::maxPitch)
            .field("rollSpeed", &FirstPersonLook::rollSpeed);
    }

  private:
    float pitch_ = 0.0f;
    float roll_ = 0.0f;
    float rollTarget_ = 0.0f;
};

}  // namespace engine
