/*
 * Makes a copy of the settings with each numeric value brought into its range, leaving the on/off
 * choices and the original as they are.
 */
#include "platform/settings/player_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float within(float value, float low, float high, float fallback) {
    // NaN is caught first because clamping relies on comparisons, which NaN always fails.
    // Infinities need no such care: with limits 0.1 and 10, positive infinity becomes 10.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

PlayerSettings PlayerSettings::clamped() const {
    const PlayerSettings defaults;
    PlayerSettings kept = *this;
    kept.mouseSensitivity = within(mouseSensitivity, kMinMouseSensitivity, kMaxMouseSensitivity,
                                   defaults.mouseSensitivity);
    kept.fieldOfView = within(fieldOfView, kMinFieldOfView, kMaxFieldOfView, defaults.fieldOfView);
    kept.masterVolume = within(masterVolume, 0.0f, 1.0f, defaults.masterVolume);
    kept.effectsVolume = within(effectsVolume, 0.0f, 1.0f, defaults.effectsVolume);
    kept.musicVolume = within(musicVolume, 0.0f, 1.0f, defaults.musicVolume);
    return kept;
}

}  // namespace engine
