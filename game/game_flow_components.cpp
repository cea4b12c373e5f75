/*
 * Makes the game-flow components known to a component registry under text names, grouped into
 * money and shop, scene flow, and level interactables. Scene texts pick a component by such a name
 * in their "type" entry. The function keeps no state of its own and changes only the registry it
 * is given.
 */
#include "game/game_flow_components.h"

#include "game/button_enable.h"
#include "game/buy.h"
#include "game/casting_to_object.h"
#include "game/checkpoint.h"
#include "game/coin.h"
#include "game/continue_button.h"
#include "game/continue_enabler.h"
#include "game/destroyer.h"
#include "game/door_open.h"
#include "game/game_control.h"
#include "game/level_control.h"
#include "game/level_loader.h"
#include "game/level_retry.h"
#include "game/level_selection.h"
#include "game/load_scene.h"
#include "game/locked_picture.h"
#include "game/move_to_next_level.h"
#include "game/panel_closer.h"
#include "game/pick_key.h"
#include "game/pick_up.h"
#include "game/respawn.h"
#include "game/save_pos.h"
#include "game/scene_managing.h"
#include "game/selected_flash.h"
#include "game/shop.h"
#include "game/shop_control.h"
#include "game/start_button.h"
#include "game/to_menu.h"
#include "game/to_the_shop.h"
#include "game/ui_appear.h"

namespace game {

// Call it before loading a scene that names one of these types. Renaming a text here means
// changing the scenes that use it.
void registerGameFlowComponents(engine::ComponentRegistry& registry) {
    // Money and the shop.
    registry.add<ShopControl>("ShopControl");
    registry.add<ButtonEnable>("ButtonEnable");
    // Coin and Buy reach this type's counter through a static call with the engine, not through an
    // instance in the scene.
    registry.add<GameControl>("GameControl");
    registry.add<LevelControl>("LevelControl");
    // Looks for a ShopControl while the level runs, so it doesn't depend on the order of these
    // lines.
    registry.add<Buy>("Buy");
    registry.add<Shop>("Shop");
    // Scene flow.
    registry.add<LevelLoader>("LevelLoader");
    registry.add<LevelSelection>("LevelSelection");
    registry.add<LevelRetry>("LevelRetry");
    registry.add<LockedPicture>("LockedPicture");
    registry.add<MoveToNextLevel>("MoveToNextLevel");
    registry.add<LoadScene>("LoadScene");
    registry.add<StartButton>("StartButton");
    registry.add<ContinueButton>("ContinueButton");
    // Reads the same stored key as ContinueButton, so both agree on whether there is a scene to
    // continue.
    registry.add<ContinueEnabler>("ContinueEnabler");
    registry.add<ToMenu>("ToMenu");
    registry.add<ToTheShop>("ToTheShop");
    registry.add<SavePos>("SavePos");
    registry.add<Respawn>("Respawn");
    registry.add<SceneManaging>("SceneManaging");
    // Its savePos has to be set in the scene, while respawnPoint may stay empty.
    registry.add<Checkpoint>("Checkpoint");
    // Interactables of the levels.
    registry.add<Coin>("Coin");
    registry.add<PickKey>("PickKey");
    // Its object needs a SoundEmitter beside it, and hingehere a clip player.
    registry.add<DoorOpen>("DoorOpen");
    registry.add<PickUp>("PickUp");
    registry.add<Destroyer>("Destroyer");
    registry.add<UIAppear>("UIAppear");
    registry.add<PanelCloser>("PanelCloser");
    // The shared looked-at name lives on the engine, so reading it takes no reference to this
    // component.
    registry.add<CastingToObject>("CastingToObject");
    registry.add<SelectedFlash>("SelectedFlash");
}

}  // namespace game
