/*
 * Translates between key codes and their written names through one table, where a key's position
 * is its enumeration value. Going from code to name is a plain index, and going from name to code
 * is a search whose position is cast back to a key. The table and the enumeration must therefore
 * change together.
 */
#include "platform/input/key.h"

#include <array>
#include <cassert>
#include <string>

namespace engine {
namespace {

// In the order of the enumeration.
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2", "Mouse3", "Mouse4",
};
// clang-format on
static_assert(kNames.back() == "Mouse4", "every key code needs its name, in order");

// Only touches ASCII letters, so the result doesn't depend on the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths also make b[i] valid in the loop below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view keyName(Key code) {
    const auto index = static_cast<std::size_t>(code);
    // Key::Count fails here too, as it has no entry in the table.
    assert(index < kKeyCount && "not a key code");
    return kNames[index];
}

std::string keyNameHint(std::string_view name) {
    for (std::string_view known : kNames) {
        // "leftshift" gets LeftShift suggested, but "Shift" matches nothing and gets the full
        // list.
        if (equalIgnoringCase(known, name)) {
            return " (did you mean \"" + std::string(known) + "\"?)";
        }
    }
    // Written by hand, so a new name in the table has to be added here as well.
    return "; expected A-Z, 0-9, F1-F12, Space, Return, Escape, Tab, Backspace, Delete, Insert, "
           "Home, End, PageUp, PageDown, LeftShift, RightShift, LeftControl, RightControl, "
           "LeftAlt, RightAlt, UpArrow, DownArrow, LeftArrow, RightArrow or Mouse0-Mouse4";
}

Outcome<Key> parseKeyName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (kNames[i] == name) {
            return static_cast<Key>(i);
        }
    }
    return Outcome<Key>::failure("unknown key name \"" + std::string(name) + "\"" +
                                 keyNameHint(name));
}

}  // namespace engine
