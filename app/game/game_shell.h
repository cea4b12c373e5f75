#pragma once

#include <string_view>

#include "platform/core/service.h"

namespace engine {
class Engine;
}

namespace game_app {

/// What wraps every level of the game, so that no level file has to carry it: in each scene
/// with a player (an object tagged "Player" or "Shadow" when the scene has started) it adds
/// the pause panel (Escape pauses, see PauseMenu) and the heads-up display's feedback
/// (crosshair, hurt flash and direction mark, captions, message line, and the visibility and
/// noise indicator when the player has a PlayerExample and the level shows none) from their
/// templates, and the hurt feedback to the player object, which hears the player's
/// "TakeDamage".
/// Menus and screens without a player get neither.
class GameShell : public engine::Service {
  public:
    static constexpr const char* kPausePanel = "templates/pause_panel.json";
    static constexpr const char* kHudOverlay = "templates/hud_overlay.json";

    explicit GameShell(engine::Engine& engine) : engine_(engine) {}

    std::string_view name() const override { return "game shell"; }
    void onSceneLoaded(engine::Scene& scene) override;

  private:
    engine::Engine& engine_;
};

}  // namespace game_app
