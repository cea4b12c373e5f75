/*
 * Logs a line, then asks the engine to end the program.
 */
#include "game/quit_game.h"

#include "platform/core/engine.h"

namespace game {

void QuitGame::Quit() {
    engine().log().info("quit");
    engine().requestQuit();
}

}  // namespace game
