#pragma once

namespace engine {
class Engine;
}

namespace game_app {

/// Adds every engine service a run of the game uses, headless or windowed: input and pointer,
/// user interface, animation, physics, navigation, sound (silent when headless) and the
/// player's settings, and the game's shell around every level (GameShell).
/// The windowed runtime adds its window and renderer on top.
void addGameServices(engine::Engine& engine);

}  // namespace game_app
