#include "player/hurt_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/ui/screen_rect.h"
#include "player/view_bearing.h"

namespace player {
namespace {

/// The mark's size about its place on the ring; unit: reference pixels.
constexpr float kMarkHalfSize = 14.0f;
/// How opaque the edge flash is just after a hit.
constexpr float kFlashAlpha = 0.55f;

}  // namespace

void HurtFeedback::TakeDamage(float damage) {
    if (!(damage > 0.0f))
        return;
    strength_ = 1.0f;
    const engine::ObjectRef source = engine().messageSender();
    markShown_ = source.alive() && &source.get() != &object();
    if (markShown_) {
        const engine::SceneObject& seen = view.alive() ? view.get() : object();
        bearing_ = bearingFrom(seen, source->position());
    }
    showStrength();
}

void HurtFeedback::onFrame() {
    if (strength_ <= 0.0f)
        return;
    strength_ = fadeSeconds > 0.0f ? std::max(0.0f, strength_ - frameTime() / fadeSeconds) : 0.0f;
    showStrength();
}

void HurtFeedback::showStrength() {
    if (flash.alive())
        flash->color.a = kFlashAlpha * strength_;
    if (!mark.alive())
        return;
    mark->color.a = markShown_ ? strength_ : 0.0f;
    if (auto place = mark->object().findComponent<engine::ScreenRect>()) {
        const float radians = bearing_ * std::numbers::pi_v<float> / 180.0f;
        // Up the screen is ahead: y grows downward.
        const engine::Vec2 at{std::sin(radians) * markRadius, -std::cos(radians) * markRadius};
        place->offsetMin = at - engine::Vec2{kMarkHalfSize, kMarkHalfSize};
        place->offsetMax = at + engine::Vec2{kMarkHalfSize, kMarkHalfSize};
    }
}

}  // namespace player
