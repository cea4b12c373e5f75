#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Whether E, the game's key for using things (buying spots, pick-ups), is held this frame.
bool useKeyHeld(engine::Engine& engine);

}  // namespace game
