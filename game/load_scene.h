#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace game {

/// Changes to a scene by build index: the one in SceneToLoad when anything enters its
/// object's trigger volume, or the one a button gives to Jup.
class LoadScene : public engine::Component {
  public:
    std::int32_t SceneToLoad = 0;  ///< build index the trigger loads

    void Jup(std::int32_t SceneToLoad);
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<LoadScene>& type) {
        type.field("SceneToLoad", &LoadScene::SceneToLoad).operation("Jup", &LoadScene::Jup);
    }
};

}  // namespace game
