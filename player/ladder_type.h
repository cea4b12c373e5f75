#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace player {

/// Marks a piece of a ladder, an object with a trigger volume, for the Ladder on the player:
/// the climbable body, the exit zone at the top (with the point where the climb ends) or the
/// exit zone at the foot.
class LadderType : public engine::Component {
  public:
    bool isLadder = false;             ///< the climbable body of the ladder
    bool isLadderTop = false;          ///< the exit zone at the top
    bool isLadderBottom = false;       ///< the exit zone at the foot
    engine::ObjectRef topLadderEndPoint;  ///< for a top: where the player ends up

    void onStart() override;

    static void describe(engine::TypeBuilder<LadderType>& type) {
        type.field("isLadder", &LadderType::isLadder)
            .field("isLadderTop", &LadderType::isLadderTop)
            .field("isLadderBottom", &LadderType::isLadderBottom)
            .field("topLadderEndPoint", &LadderType::topLadderEndPoint);
    }
};

}  // namespace player
