#pragma once

namespace engine {
class KeyBindings;
}

namespace player {

/// Lists the player's actions with the keys the game plays them with and the key fields of the
/// player's components that read them, so that the settings offer each for rebinding. The
/// usual keys share E (lean right, climb), Q (lean left, hook) and C (crouch, grow more).
void addPlayerKeyActions(engine::KeyBindings& bindings);

}  // namespace player
