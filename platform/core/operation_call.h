#pragma once

#include <string>

#include "platform/base/outcome.h"
#include "platform/core/component_ref.h"
#include "platform/core/field_traits.h"
#include "platform/core/object_remap.h"
#include "platform/core/operation_argument.h"

namespace engine {

class Engine;

/// A call of a described operation on a component, set in a scene: what a button's click or
/// an animation event runs. In files:
///
///     {"object": "Shop/Panel", "component": "ShopControl", "operation": "BuyMachete",
///      "argument": 3}
///
/// "component" may be left out (the first component of the object that has the operation);
/// "argument" is given exactly when the operation takes one. The loader refuses an unknown
/// object, component or operation and an argument of the wrong kind.
struct OperationCall {
    ComponentRef target;
    std::string operation;
    OperationArgument argument;

    bool empty() const { return target.empty() && operation.empty(); }
    /// Runs the operation, guarded (Engine::callOperation). A target that is gone logs an
    /// error. Returns whether the operation ran without fault.
    bool invoke(Engine& engine) const;
};

template <>
struct FieldTraits<OperationCall> {
    static std::string typeName() { return "operation call"; }
    static Outcome<void> read(const DataNode& node, OperationCall& out, LoadContext& context);
};

inline void remapReference(OperationCall& call, const ObjectRemap& remap) {
    call.target = remap.map(call.target);
}

}  // namespace engine
