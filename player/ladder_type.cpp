/*
 * Logs an error at start for a top piece without a live end point, and changes nothing else.
 */
#include "player/ladder_type.h"

#include "platform/log/log.h"

namespace player {

void LadderType::onStart() {
    if (isLadderTop && !topLadderEndPoint.alive()) {
        log().error(
            "A ladder object is marks as isLadderTop but has no topLadderEndPoint. The ladder "
            "top needs a topLadderEndPoint to work properly");
    }
}

}  // namespace player
