#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace engine {

/// A key field of a component type, by the names its description gives them.
struct KeyFieldName {
    std::string component;  ///< e.g. "Crouch"
    std::string field;      ///< e.g. "crouchkey"
    bool operator==(const KeyFieldName&) const = default;
};

/// Something the player does with a key, and the key fields that read that key.
struct KeyAction {
    std::string name;  ///< shown in the settings, e.g. "Crouch"
    Key defaultKey = Key::Space;
    std::vector<KeyFieldName> fields;
};

/// The player's keys: the game lists its actions with their usual keys, the player may choose
/// another key for each. A key field of a listed component type takes the chosen key when its
/// component starts (FieldTraits<Key>::refresh); without a choice it keeps what the scene file
/// (or the component's constructor) says, so the scene names the default. Two actions may
/// share a key, as the usual keys do; conflictsOf tells which.
class KeyBindings {
  public:
    /// Adds an action at the end of the list; an action of the same name is replaced.
    void addAction(KeyAction action);
    const std::vector<KeyAction>& actions() const { return actions_; }
    /// The action named `name`, or null.
    const KeyAction* find(std::string_view name) const;

    /// The key the player chose for `action`, if any.
    std::optional<Key> chosen(std::string_view action) const;
    /// The key `action` is played with: the chosen one, else its usual one. No such action:
    /// none.
    std::optional<Key> keyOf(std::string_view action) const;
    /// Chooses `key` for `action`; false (and nothing changes) for an unknown action.
    bool choose(std::string_view action, Key key);
    /// Every choice forgotten.
    void clearChoices() { chosen_.clear(); }

    /// The chosen key for a component type's key field, when an action lists the field and
    /// the player chose a key for it.
    std::optional<Key> chosenForField(std::string_view component, std::string_view field) const;
    /// The other actions played with the same key as `action`, in list order.
    std::vector<std::string> conflictsOf(std::string_view action) const;

  private:
    struct Choice {
        std::string action;
        Key key;
    };

    std::vector<KeyAction> actions_;
    std::vector<Choice> chosen_;
};

}  // namespace engine
