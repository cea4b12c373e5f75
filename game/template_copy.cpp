/*
 * Passes the template root's local position and rotation, with this object as the parent.
 */
#include "game/template_copy.h"

#include "platform/core/engine.h"

namespace game {

void TemplateCopy::onStart() {
    const engine::SceneObject& root = original.get().root();
    engine().copy(original, root.localPosition(), root.localRotation(), objectRef());
}

}  // namespace game
