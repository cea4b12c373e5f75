#pragma once

#include <string>

#include "platform/core/field_traits.h"
#include "platform/input/key.h"

namespace engine {

/// A key binding as a tuning field: scene files name the key as keyName writes it ("C",
/// "Space", "Mouse1"), so a component declares `Key crouchkey = Key::C;` and describes it as
/// any other field.
template <>
struct FieldTraits<Key> {
    static std::string typeName() { return "key"; }
    static Outcome<void> read(const DataNode& node, Key& out, LoadContext& context);
};

}  // namespace engine
