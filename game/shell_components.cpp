/*
 * Ties three component types to the names under which the registry files them, one `add` call per
 * type.
 */
#include "game/shell_components.h"

#include "game/menu_screens.h"
#include "game/pause_menu.h"
#include "game/quit_game.h"

namespace game {

void registerShellComponents(engine::ComponentRegistry& registry) {
    registry.add<MenuScreens>("MenuScreens");
    registry.add<PauseMenu>("PauseMenu");
    registry.add<QuitGame>("QuitGame");
}

}  // namespace game
