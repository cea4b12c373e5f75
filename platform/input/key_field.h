#pragma once

#include <string>
#include <string_view>

#include "platform/core/field_traits.h"
#include "platform/input/key.h"

namespace engine {

/// A key binding as a tuning field: scene files name the key as keyName writes it ("C",
/// "Space", "Mouse1"), so a component declares `Key crouchkey = Key::C;` and describes it as
/// any other field. When the component starts, a key the player chose for the field's action
/// replaces it (see KeyBindings, kept by the InputService).
template <>
struct FieldTraits<Key> {
    static std::string typeName() { return "key"; }
    static Outcome<void> read(const DataNode& node, Key& out, LoadContext& context);
    static void refresh(const Component& component, std::string_view field, Key& value);
};

}  // namespace engine
