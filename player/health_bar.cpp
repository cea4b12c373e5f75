/*
 * Changes one hit-point value shared across the engine and redraws this component's bar and
 * percentage after each hit or heal. A hit that takes the value below zero goes through die(),
 * which refills it before the redraw, so the bar then shows 100%.
 */
#include "player/health_bar.h"

#include "platform/core/engine.h"
#include "player/whole_number_text.h"

namespace player {
namespace {

/// The engine's one value behind HealthBar::hitpoint.
struct SharedHitpoint {
    float value = HealthBar::kStartingHitpoint;
};

}  // namespace

float& HealthBar::hitpoint(engine::Engine& engine) {
    return engine.lasting<SharedHitpoint>().value;
}

void HealthBar::TakeDamage(float damage) {
    hitpoint() -= damage;
    if (hitpoint() < 0.0f)
        die();
    UpdateHealthbar();
}

void HealthBar::HealDamage(float heal) {
    hitpoint() += heal;
    if (hitpoint() > maxHitPoint)
        hitpoint() = maxHitPoint;
    UpdateHealthbar();
}

void HealthBar::UpdateHealthbar() {
    // maxHitPoint is the divisor and must not be 0. With 75 of 150 left, the ratio 0.5 halves the
    // bar's x scale.
    const float ratio = hitpoint() / maxHitPoint;
    CurrentHPbar->object().setLocalScale({ratio, 1.0f, 1.0f});
    ratioText->text = wholeNumberText(ratio * 100.0f) + "% HP";
}

void HealthBar::die() {
    hitpoint() = maxHitPoint;
    engine().scenes().change("Death");
    // The purchases have to be made again; the money stays.
    engine::PreferenceStore& store = engine().preferences();
    store.deleteKey("IsRifleSold");
    store.deleteKey("IsProjectileSold");
    store.deleteKey("IsRadarSold");
}

}  // namespace player
