#include "player/light.h"

#include "platform/core/engine.h"

namespace player {

void Light::fade() {
    fading = true;
    engine().destroy(objectRef(), kFadeSeconds);
}

void Light::onDeactivated() {
    // The light the player stood in is gone. The physics reports the zone's leaves only to
    // objects that are still there, so the zone sends the player into shadow itself.
    if (!fading)
        return;
    for (const engine::ObjectRef& player : inside()) {
        if (player.alive())
            darken(*player);
    }
}

}  // namespace player
