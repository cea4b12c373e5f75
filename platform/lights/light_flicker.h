#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/lights/light_source.h"

namespace engine {

/// Makes the point or spot light on its object flicker like a flame: every frame the light's
/// intensity is its intensity at start times a factor that wanders smoothly between
/// 1 - depth and 1, with now and then a quick dip. The wavering is a fixed function of the
/// game clock and the lamp's seed, so it draws no random numbers (a replay stays bit for bit
/// and the game's random draws stay as they were) and two lamps do not flicker in step.
///
/// Fields: "depth" (0 to 1), "speed" (about how many flickers a second), "seed" (0: taken
/// from where the lamp stands when it starts).
class LightFlicker : public Component {
  public:
    /// How far the intensity may drop, as a share of the starting intensity; [0, 1].
    float depth = 0.3f;
    /// Unit: flickers per second, roughly; 0 holds the light steady.
    float speed = 6.0f;
    std::int32_t seed = 0;

    /// The factor on the intensity at game time `seconds` for `seed`, in [1 - depth, 1].
    static float factorAt(double seconds, float depth, float speed, std::uint32_t seed);

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<LightFlicker>& type) {
        type.field("depth", &LightFlicker::depth)
            .field("speed", &LightFlicker::speed)
            .field("seed", &LightFlicker::seed);
    }

  private:
    Ref<LightSource> light_;
    float baseIntensity_ = 0.0f;
    std::uint32_t phaseSeed_ = 0;
};

}  // namespace engine
