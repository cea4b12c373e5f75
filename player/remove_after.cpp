/*
 * Schedules the object's own removal once, when the component starts.
 */
#include "player/remove_after.h"

#include "platform/core/engine.h"

namespace player {

void RemoveAfter::onStart() { engine().destroy(objectRef(), seconds); }

}  // namespace player
