#pragma once

#include <string>

#include "platform/base/outcome.h"
#include "platform/core/component_ref.h"
#include "platform/core/field_traits.h"
#include "platform/core/object_remap.h"
#include "platform/core/operation_argument.h"

namespace engine {

/// One operation that a button's click calls: which component, which of its operations by
/// name, and the argument (none, or a whole number such as a level's build index).
struct ButtonCall {
    ComponentRef target;
    std::string operation;
    OperationArgument argument;
};

/// In files: {"object": "Canvas/Shop", "component": "ShopControl", "operation": "buyRifle"},
/// with "argument": <whole number> for an operation that takes one. Checked when the file is
/// read: the object must exist and carry a component of that type, the type must describe the
/// operation, and the argument must suit it.
template <>
struct FieldTraits<ButtonCall> {
    static std::string typeName() { return "button call"; }
    static Outcome<void> read(const DataNode& node, ButtonCall& out, LoadContext& context);
};

/// A template copy's button calls a component inside the copy when the original called one
/// inside the original.
inline void remapReference(ButtonCall& call, const ObjectRemap& remap) {
    call.target = remap.map(call.target);
}

}  // namespace engine
