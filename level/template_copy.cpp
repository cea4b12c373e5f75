/*
 * Copies the template at the object's current position and rotation, under that object.
 */
#include "level/template_copy.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace level {

void TemplateCopy::CopyPiece() {
    engine().copy(piece, object().position(), object().rotation(), objectRef());
}

}  // namespace level
