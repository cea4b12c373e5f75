#pragma once

#include "platform/core/type_builder.h"
#include "player/light_zone.h"

namespace player {

/// A light zone that can be shot out: fade removes its whole object (with the light source
/// and fixture on it) one second later. A player standing in it when it goes counts as
/// leaving it: hidden, tagged "Shadow", walk perception radius 1.
class Light : public LightZone {
  public:
    static constexpr float kFadeSeconds = 1.0f;

    /// The zone's object goes kFadeSeconds from now.
    void fade();

    void onDeactivated() override;

    static void describe(engine::TypeBuilder<Light>& type) {
        type.operation("fade", &Light::fade);
    }

  private:
    bool fading = false;
};

}  // namespace player
