#pragma once

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A new game, from a button or a trigger: the new-game scene (build index 14) is asked for
/// and every stored key deleted, so the game starts with no money, nothing bought, only the
/// first level open and nothing to continue.
class StartButton : public engine::Component {
  public:
    void StartGame();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<StartButton>& type) {
        type.operation("StartGame", &StartButton::StartGame);
    }
};

}  // namespace game
