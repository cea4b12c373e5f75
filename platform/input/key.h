#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/outcome.h"

namespace engine {

/// A keyboard key or mouse button, as bound in scene files and input timelines.
/// Mouse0 is the primary (usually left) button, Mouse1 the secondary, Mouse2 the middle one.
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4,
    // clang-format on
    Count  ///< number of codes, not a key
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

/// The name of a key as written in scene files: "A".."Z", "0".."9", "Space", "LeftShift",
/// "UpArrow", "F1".."F12", "Mouse0".."Mouse4" and so on.
std::string_view keyName(Key code);

/// The key of a name written by keyName. Names are exact ("E", not "e"); an unknown name
/// fails with a message that lists the accepted forms and suggests a near match.
Outcome<Key> parseKeyName(std::string_view name);

/// What to tell someone who wrote `name` for a key: " (did you mean \"E\"?)" for a near
/// match, else "; expected " and the accepted forms.
std::string keyNameHint(std::string_view name);

}  // namespace engine
