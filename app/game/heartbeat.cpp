/*
 * Logs a numbered message at a fixed interval of game time, from an endless sequence that waits
 * before each beat.
 */
#include "app/game/heartbeat.h"

#include "platform/log/log.h"

namespace game_app {

void Heartbeat::onStart() {
    startSequence(beatForever(), "beat");
}

void Heartbeat::Beat() {
    ++beats;
    log().info(message + " " + std::to_string(beats));
}

engine::Sequence Heartbeat::beatForever() {
    for (;;) {
        co_await engine::waitSeconds(intervalSeconds);
        Beat();
    }
}

}  // namespace game_app
