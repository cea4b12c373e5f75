/*
 * Schedules its object's removal at start, so timeToDestroy must be set before then.
 */
#include "game/destroyer.h"

#include "platform/core/engine.h"

namespace game {

void Destroyer::onStart() {
    engine().destroy(objectRef(), timeToDestroy);
}

}  // namespace game
