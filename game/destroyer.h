#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game {

/// Removes its object timeToDestroy seconds after it starts (an effect, a thrown shell).
class Destroyer : public engine::Component {
  public:
    float timeToDestroy = 2.0f;  ///< unit: s

    void onStart() override;

    static void describe(engine::TypeBuilder<Destroyer>& type) {
        type.field("timeToDestroy", &Destroyer::timeToDestroy);
    }
};

}  // namespace game
