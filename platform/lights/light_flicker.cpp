#include "platform/lights/light_flicker.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace engine {
namespace {

/// A well-mixed 32-bit hash (the finaliser of a common 32-bit mixing function).
std::uint32_t mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

/// A value in [0, 1] for whole step `step` of stream `seed`.
float lattice(std::int64_t step, std::uint32_t seed) {
    const auto low = static_cast<std::uint32_t>(step);
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint64_t>(step) >> 32);
    return static_cast<float>(mix(low ^ mix(high ^ mix(seed))) >> 8) / 16777215.0f;
}

/// Smooth value noise in [0, 1]: lattice values eased into each other.
float smoothNoise(double position, std::uint32_t seed) {
    const double floor = std::floor(position);
    const auto step = static_cast<std::int64_t>(floor);
    const auto t = static_cast<float>(position - floor);
    const float eased = t * t * (3.0f - 2.0f * t);
    return lattice(step, seed) + (lattice(step + 1, seed) - lattice(step, seed)) * eased;
}

}  // namespace

float LightFlicker::factorAt(double seconds, float depth, float speed, std::uint32_t seed) {
    const float share = std::isfinite(depth) ? std::clamp(depth, 0.0f, 1.0f) : 0.0f;
    const double rate = std::isfinite(speed) ? static_cast<double>(std::max(speed, 0.0f)) : 0.0;
    const double position = seconds * rate;
    // Past 2^53 seconds the clock no longer moves in whole steps; the lattice index would not fit.
    if (!(std::abs(position) < 9e15))
        return 1.0f;
    // A slow sway, a faster shiver, and a rare deep dip (a gust at the flame).
    const float sway = smoothNoise(position * 0.35, seed);
    const float shiver = smoothNoise(position, seed ^ 0x9e3779b9U);
    const float gust = std::max(0.0f, smoothNoise(position * 0.2, seed ^ 0x85ebca6bU) - 0.8f) * 5.0f;
    const float drop = std::clamp(0.45f * sway + 0.35f * shiver + 0.2f * gust, 0.0f, 1.0f);
    return 1.0f - share * drop;
}

void LightFlicker::onStart() {
    light_ = object().findComponent<LightSource>();
    baseIntensity_ = light_->intensity;
    if (seed != 0) {
        phaseSeed_ = static_cast<std::uint32_t>(seed);
    } else {
        const Vec3 at = object().position();
        phaseSeed_ = mix(std::bit_cast<std::uint32_t>(at.x + 0.0f) ^
                         mix(std::bit_cast<std::uint32_t>(at.y + 0.0f) ^
                             mix(std::bit_cast<std::uint32_t>(at.z + 0.0f))));
    }
}

void LightFlicker::onFrame() {
    light_->intensity = baseIntensity_ * factorAt(engine().time().preciseClock(), depth, speed, phaseSeed_);
}

}  // namespace engine
