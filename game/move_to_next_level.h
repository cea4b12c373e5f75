#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// A level's completion: whatever enters its object's trigger volume sends the game to the
/// next build index and unlocks it ("levelAt" only ever rises). In the last level (build
/// index 10) it only logs "You Completed ALL Levels". The money is not stored.
class MoveToNextLevel : public engine::Component {
  public:
    std::int32_t nextSceneLoad = 0;  ///< the active scene's build index + 1, set at start

    void onStart() override;
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<MoveToNextLevel>& type) {
        type.field("nextSceneLoad", &MoveToNextLevel::nextSceneLoad);
    }
};

}  // namespace game
