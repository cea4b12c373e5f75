#pragma once

#include <cstdint>
#include <optional>

#include "platform/controllers/first_person_look.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace engine {

/// What the player asks of a walking controller for one frame.
struct WalkIntent {
    Vec2 move;  ///< x to the right, y forward, in the object's facing; length at most 1
    bool run = false;
    bool jump = false;  ///< a jump was asked for and no physics step has taken it yet
};

/// The part the two first-person walking controllers share: it reads the movement keys (the
/// "Horizontal" and "Vertical" axes, the run and jump keys) and the outside inputs `RunAxis`
/// and `JumpAxis` once per frame, drives the FirstPersonLook on its object, and locks the
/// cursor when it starts. BodyWalkController moves through a dynamic PhysicsBody,
/// CapsuleWalkController through a CharacterCapsule.
///
/// On the ground the horizontal velocity follows the input at once; in the air it keeps its
/// momentum and the input steers it by at most airAcceleration. Switched off, a controller
/// neither moves nor looks; each kind says what happens to its body.
///
/// Scene fields: "walkSpeed", "runSpeed" (m/s), "jumpSpeed" (m/s upward at take-off),
/// "airAcceleration" (m/s²), "runKey", "jumpKey".
class WalkController : public Component {
  public:
    float walkSpeed = 4.0f;        ///< unit: m/s
    float runSpeed = 7.0f;         ///< while the run key is held; unit: m/s
    float jumpSpeed = 4.5f;        ///< upward at take-off (about a metre high); unit: m/s
    float airAcceleration = 8.0f;  ///< steering while airborne; unit: m/s²
    Key runKey = Key::LeftShift;
    Key jumpKey = Key::Space;

    /// Wanted horizontal movement from an outside source (an on-screen joystick): x to the
    /// right, y forward. Added to the movement keys, the sum held to length 1. Read once per
    /// frame and cleared, so a source that stops writing stops the player.
    Vec2 RunAxis;
    /// Jump wanted (an on-screen button held). A jump is asked for when it turns true; read
    /// once per frame and cleared.
    bool JumpAxis = false;

    /// The look on the same object, found at start; empty when there is none.
    const Ref<FirstPersonLook>& look() const { return look_; }
    /// Asks the view to roll to `degrees` about its forward axis (see FirstPersonLook); a
    /// controller without a look ignores it.
    void requestRoll(float degrees);

    /// The run key was held while moving, as of the last physics step.
    bool isRunning() const { return running_; }
    /// Standing on something, as of the last physics step.
    virtual bool isGrounded() const = 0;

    void onStart() final;
    void onFrame() final;
    void onFixedStep() final;
    void onDeactivated() final;

  protected:
    template <typename C>
    static void describeWalk(TypeBuilder<C>& type) {
        type.field("walkSpeed", &WalkController::walkSpeed)
            .field("runSpeed", &WalkController::runSpeed)
            .field("jumpSpeed", &WalkController::jumpSpeed)
            .field("airAcceleration", &WalkController::airAcceleration)
            .field("runKey", &WalkController::runKey)
            .field("jumpKey", &WalkController::jumpKey);
    }

    /// Finds what the kind moves; throws MissingReferenceError when it is missing.
    virtual void begin() = 0;
    /// One physics step of walking. `intent.jump` is cleared after the step.
    virtual void walk(const WalkIntent& intent, float seconds) = 0;
    /// The controller was switched off (or its object deactivated or destroyed).
    virtual void halt() = 0;

    /// A speed from a scene field: negative or not a number counts as 0.
    static float speedOrZero(float speed);
    /// The horizontal world velocity the intent asks for (the object's facing, the speed of
    /// walking or running); unit: m/s.
    Vec3 wantedVelocity(const WalkIntent& intent) const;
    /// The horizontal velocity after one step from `current` (its y is ignored) toward
    /// `wanted`: reached at once on the ground; in the air kept without input and steered by
    /// at most airAcceleration otherwise. Unit: m/s.
    Vec3 nextHorizontalVelocity(Vec3 current, Vec3 wanted, bool grounded, float seconds) const;

  private:
    /// Brings the intent up to date once per frame: keys, outside inputs, jump presses.
    const WalkIntent& currentIntent();

    Ref<FirstPersonLook> look_;
    WalkIntent intent_;
    std::optional<std::uint64_t> intentFrame_;
    bool jumpAxisBefore_ = false;
    bool running_ = false;
};

}  // namespace engine
