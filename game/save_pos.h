#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game {

/// Saves its object's world position in the store ("PlayerX", "PlayerY", "PlayerZ") and
/// puts the object back there ((0, 0, 0) when nothing was saved). Rotation is left alone. A
/// level's checkpoint calls SavePosition from its trigger.
class SavePos : public engine::Component {
  public:
    void SavePosition();
    void LoadPosition();

    static void describe(engine::TypeBuilder<SavePos>& type) {
        type.operation("SavePosition", &SavePos::SavePosition)
            .operation("LoadPosition", &SavePos::LoadPosition);
    }
};

}  // namespace game
