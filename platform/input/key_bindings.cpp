/*
 * Keeps the game's actions and the player's key choices in two separate lists, joined only by the
 * action's name. Reading an action's key looks for a choice first and falls back to the action's
 * default. Actions have to be added before a key can be chosen for them.
 */
#include "platform/input/key_bindings.h"

#include <algorithm>

namespace engine {

void KeyBindings::addAction(KeyAction action) {
    const auto same = std::find_if(actions_.begin(), actions_.end(), [&](const KeyAction& known) {
        return known.name == action.name;
    });
    // A replaced action keeps its place in the list, and a choice made under its name stays in
    // force.
    if (same != actions_.end())
        *same = std::move(action);
    else
        actions_.push_back(std::move(action));
}

const KeyAction* KeyBindings::find(std::string_view name) const {
    const auto found = std::find_if(actions_.begin(), actions_.end(),
                                    [&](const KeyAction& action) { return action.name == name; });
    // Points into the list, so a later addAction can leave the pointer invalid.
    return found != actions_.end() ? &*found : nullptr;
}

std::optional<Key> KeyBindings::chosen(std::string_view action) const {
    const auto found = std::find_if(chosen_.begin(), chosen_.end(),
                                    [&](const Choice& choice) { return choice.action == action; });
    return found != chosen_.end() ? std::optional(found->key) : std::nullopt;
}

std::optional<Key> KeyBindings::keyOf(std::string_view action) const {
    const KeyAction* known = find(action);
    if (known == nullptr)
        return std::nullopt;
    return chosen(action).value_or(known->defaultKey);
}

bool KeyBindings::choose(std::string_view action, Key key) {
    if (find(action) == nullptr)
        return false;
    const auto found = std::find_if(chosen_.begin(), chosen_.end(),
                                    [&](const Choice& choice) { return choice.action == action; });
    // Overwriting keeps one choice per action, so the search in chosen can stop at its first
    // match.
    if (found != chosen_.end())
        found->key = key;
    else
        chosen_.push_back({std::string(action), key});
    return true;
}

std::optional<Key> KeyBindings::chosenForField(std::string_view component,
                                               std::string_view field) const {
    for (const KeyAction& action : actions_) {
        for (const KeyFieldName& name : action.fields) {
            // The first action that lists the field decides: if it has no choice, the result is
            // empty even when a later action lists the same field.
            if (name.component == component && name.field == field)
                return chosen(action.name);
        }
    }
    return std::nullopt;
}

std::vector<std::string> KeyBindings::conflictsOf(std::string_view action) const {
    std::vector<std::string> others;
    const std::optional<Key> key = keyOf(action);
    if (!key)
        return others;
    for (const KeyAction& other : actions_) {
        // Compares the keys in force, not the defaults: if Jump is moved to C and Crouch has C by
        // default, each reports the other.
        if (other.name != action && keyOf(other.name) == key)
            others.push_back(other.name);
    }
    return others;
}

}  // namespace engine
