#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/input/key_field.h"

namespace player {

/// Changes the player's size on a key press, one key a frame in this order: shrinkKey sets
/// the uniform scale 0.4; growKey raises the player by 0.5 and sets 1.25; growMoreKey raises
/// it by 1 and sets 1.5. The scale is set, not multiplied, and there is no key back to 1. The
/// player's collision volumes take the new size at once.
class ResizePlayer : public engine::Component {
  public:
    engine::Key shrinkKey = engine::Key::B;
    engine::Key growKey = engine::Key::V;
    engine::Key growMoreKey = engine::Key::C;

    void onFrame() override;

    static void describe(engine::TypeBuilder<ResizePlayer>& type) {
        type.field("shrinkKey", &ResizePlayer::shrinkKey)
            .field("growKey", &ResizePlayer::growKey)
            .field("growMoreKey", &ResizePlayer::growMoreKey);
    }

  private:
    /// Raises the player by `rise` (m) and sets its uniform scale.
    void resize(float rise, float scale);
};

}  // namespace player
