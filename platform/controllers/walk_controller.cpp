/*
 * Merges keys and outside inputs into one movement intent per frame and hands it to the physics
 * steps. The fixed-step and frame handlers both go through currentIntent: the first call in a
 * frame reads the input, later ones get the stored result. Only a jump request outlives its frame,
 * until a fixed step uses it up or the controller is deactivated.
 */
#include "platform/controllers/walk_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input_service.h"
#include "platform/settings/settings_service.h"

namespace engine {
namespace {

Vec2 finiteOrZero(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vec2{};
}

// Only ever shortens: the diagonal (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4), of length
// 0.5, stays a slower walk.
Vec2 heldToUnitLength(Vec2 v) {
    const float length = v.length();
    return length > 1.0f ? v / length : v;
}

Vec3 horizontal(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

float WalkController::speedOrZero(float speed) {
    return std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

void WalkController::requestRoll(float degrees) {
    if (look_)
        look_->requestRoll(degrees);
}

void WalkController::onStart() {
    look_ = object().findComponent<FirstPersonLook>();
    if (auto* input = engine().findService<InputService>())
        input->state().setCursorLocked(true);
    begin();
}

const WalkIntent& WalkController::currentIntent() {
    const std::uint64_t frame = engine().time().frameIndex();
    if (intentFrame_ == frame)
        return intent_;
    intentFrame_ = frame;
    Vec2 keys;
    bool runHeld = false;
    bool jumpPressed = false;
    if (const auto* input = engine().findService<InputService>()) {
        const InputState& state = input->state();
        keys = {state.axis(InputAxis::Horizontal), state.axis(InputAxis::Vertical)};
        runHeld = state.isHeld(runKey);
        jumpPressed = state.wasPressed(jumpKey);
    }
    intent_.move = heldToUnitLength(keys + finiteOrZero(RunAxis));
    intent_.run = runHeld;
    // A press stays asked for until a physics step takes it, however many frames that is.
    intent_.jump = intent_.jump || jumpPressed || (JumpAxis && !jumpAxisBefore_);
    // Must run before the clearing below. A source that writes true every frame asks for one jump;
    // a frame without a write lets the next true ask again.
    jumpAxisBefore_ = JumpAxis;
    RunAxis = {};
    JumpAxis = false;
    return intent_;
}

void WalkController::onFrame() {
    currentIntent();
    if (!look_)
        return;
    Vec2 mouse;
    if (const auto* input = engine().findService<InputService>()) {
        if (input->state().isCursorLocked())
            mouse = input->state().mouseMovement();
    }
    look_->turn(mouse, playerSettingsOf(engine()), frameTime());
}

void WalkController::onFixedStep() {
    const WalkIntent& intent = currentIntent();
    running_ = intent.run && intent.move.length() > 0.0f;
    walk(intent, frameTime());
    // Further steps in the same frame get the stored intent, so without this one press would ask
    // for a jump in each.
    intent_.jump = false;
}

void WalkController::onDeactivated() {
    // Keeps a jump that no step took from firing after reactivation; resetting the frame forces a
    // fresh read.
    intent_ = {};
    intentFrame_.reset();
    running_ = false;
    jumpAxisBefore_ = false;
    // Before the start it has nothing to halt yet.
    if (started())
        halt();
}

Vec3 WalkController::wantedVelocity(const WalkIntent& intent) const {
    const Vec3 forward = horizontal(object().forward()).normalized();
    const Vec3 right = horizontal(object().right()).normalized();
    const float speed = speedOrZero(intent.run ? runSpeed : walkSpeed);
    return (right * intent.move.x + forward * intent.move.y) * speed;
}

Vec3 WalkController::nextHorizontalVelocity(Vec3 current, Vec3 wanted, bool grounded,
                                            float seconds) const {
    current = horizontal(current);
    if (grounded)
        return wanted;
    if (wanted.length() == 0.0f)
        return current;
    const Vec3 change = wanted - current;
    const float reach = speedOrZero(airAcceleration) * seconds;
    // With 8 m/s² and a step of 0.02 s the reach is 0.16 m/s, so 4 m/s steered toward 7 becomes
    // 4.16. A zero change takes the first branch and is never normalized.
    return change.length() <= reach ? wanted : current + change.normalized() * reach;
}

}  // namespace engine
