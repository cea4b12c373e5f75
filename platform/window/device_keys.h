#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input/key.h"

namespace engine {

/// The engine's key for a keyboard key, by its place on the keyboard (SDL scancode), so that
/// W, A, S, D lie under the same fingers on every layout. None for keys the engine has no
/// name for.
std::optional<Key> keyOfScancode(SDL_Scancode scancode);

/// The engine's key for a mouse button (SDL_BUTTON_LEFT ... SDL_BUTTON_X2).
std::optional<Key> keyOfMouseButton(Uint8 button);

/// Gamepad buttons as the keys the game's components read:
///
///     A (bottom)       Space    jump, let go of the grappling hook
///     B (right)        C        crouch, shrink
///     X (left)         E        climb, lean right, use, buy, pick up
///     Y (top)          Q        grappling hook, lean left
///     left shoulder    B        shrink to the small size
///     right shoulder   V        grow to the large size
///     D-pad            arrow keys
///     Start            Escape   (frees the cursor)
///     Back             Tab
///     left stick press LeftShift
///
/// The triggers act as mouse buttons (right trigger Mouse0: strike, left trigger Mouse1:
/// shoot), the left stick drives "Horizontal" and "Vertical", the right stick looks around as
/// the mouse does. None for buttons not listed.
std::optional<Key> keyOfGamepadButton(SDL_GameControllerButton button);

}  // namespace engine
