#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"
#include "platform/math/vec3.h"

namespace game_app {

/// A diagnostic component for checking that runs repeat: it roams around where it started on
/// the ground plane, to goals and after rests drawn from the engine's random numbers, turns
/// back on a key, notices the pointer, and logs and stores what it does. A replay that
/// missed any of random numbers, timed sequences, frame times, keys, pointer or preferences
/// would leave it somewhere else.
///
/// Preferences, the counts going on from the last run's: "WanderStrides" (int, strides begun),
/// "WanderX" and "WanderZ" (float, where the last stride began), "WanderPointedFrames" (int, frames
/// the pointer was over it, stored when the pointer leaves).
class Wanderer : public engine::Component {
  public:
    float radius = 2.0f;                       ///< how far from its start a goal may lie; unit: m
    float speed = 1.5f;                        ///< unit: m/s
    float restMin = 0.2f;                      ///< shortest rest between strides; unit: s
    float restMax = 0.8f;                      ///< longest rest between strides; unit: s
    engine::Key turnKey = engine::Key::Space;  ///< sends it back the way it came

    void onStart() override;
    void onFrame() override;
    void onPointerOver() override;
    void onPointerLeave() override;

    static void describe(engine::TypeBuilder<Wanderer>& type) {
        type.field("radius", &Wanderer::radius)
            .field("speed", &Wanderer::speed)
            .field("restMin", &Wanderer::restMin)
            .field("restMax", &Wanderer::restMax)
            .field("turnKey", &Wanderer::turnKey);
    }

  private:
    engine::Sequence roam();

    engine::Vec3 home_;
    engine::Vec3 goal_;
    std::int32_t strides_ = 0;
    std::int32_t pointedFrames_ = 0;
    bool pointed_ = false;
};

}  // namespace game_app
