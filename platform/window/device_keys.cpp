/*
 * Maps SDL's keyboard, mouse and gamepad codes to the engine's keys, each by a function without
 * state. The device event reader calls them before it reports a button and drops the event when
 * the answer is empty. Different inputs may share one key, so a reported key does not tell which
 * device it came from.
 */
#include "platform/window/device_keys.h"

namespace engine {

std::optional<Key> keyOfScancode(SDL_Scancode scancode) {
    // The three range checks rely on SDL and Key both numbering these keys in one unbroken run and
    // in the same order. W lies 22 places after A in SDL, so it becomes Key::A + 22; a Key
    // inserted between the letters would shift the results.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        // SDL places 0 after 9, outside the run from 1 to 9 above, so it is mapped on its own.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            // The keypad's Enter counts as Return; past this point the two cannot be told apart.
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        default:
            return std::nullopt;
    }
}

// SDL numbers the middle button before the right one, while here right is Mouse1 and middle is
// Mouse2, so the number cannot simply be shifted.
std::optional<Key> keyOfMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return Key::Mouse0;
        case SDL_BUTTON_RIGHT:
            return Key::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return Key::Mouse2;
        case SDL_BUTTON_X1:
            return Key::Mouse3;
        case SDL_BUTTON_X2:
            return Key::Mouse4;
        default:
            return std::nullopt;
    }
}

std::optional<Key> keyOfGamepadButton(SDL_GameControllerButton button) {
    // The triggers are absent because SDL reports them as axes; the reader's readAxis turns them
    // into keys.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::C;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::E;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::Q;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::B;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::V;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        case SDL_CONTROLLER_BUTTON_START:
            // The reader checks for Key::Escape, not for the button, so this mapping is what lets
            // Start free a locked cursor.
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Key::LeftShift;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
