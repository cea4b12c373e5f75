/*
 * Turns an operation call record from scene data into an OperationCall and later runs it. Reading
 * goes from the outside in: the shape of the record and its keys, then the object, then the
 * component that offers the operation, and last the argument, because its expected kind is known
 * only once the operation is found. The output is written just for null or after all checks have
 * passed, so a failed read leaves it as it was. Invoking uses the stored component reference, name
 * and argument without going back to the data.
 */
#include "platform/core/operation_call.h"

#include <array>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

/// The argument as the operation takes it, or nullopt when its kind does not fit.
std::optional<OperationArgument> readArgument(const std::optional<DataNode>& node,
                                              ArgumentKind kind) {
    // An outer nullopt means a misfit, while an OperationArgument holding monostate means "rightly
    // none". A missing node therefore succeeds for kind none, and a node that is present fails for
    // it below.
    if (!node)
        return kind == ArgumentKind::none ? std::optional(OperationArgument{}) : std::nullopt;
    switch (kind) {
        case ArgumentKind::none:
            return std::nullopt;
        case ArgumentKind::integer:
            // The range is tested before the cast, so 2147483647 passes and 2147483648 is refused
            // instead of being narrowed to another value.
            if (node->isInteger() && node->integer() >= INT32_MIN && node->integer() <= INT32_MAX) {
                return OperationArgument(static_cast<std::int32_t>(node->integer()));
            }
            return std::nullopt;
        case ArgumentKind::number:
            if (node->isNumber())
                return OperationArgument(static_cast<float>(node->number()));
            return std::nullopt;
        case ArgumentKind::text:
            if (node->isString())
                return OperationArgument(node->text());
            return std::nullopt;
    }
    return std::nullopt;
}

const char* describeKind(ArgumentKind kind) {
    // Indexed by the enum's value, so the order must follow ArgumentKind: text is 3 and gives the
    // string entry. A new kind needs an entry here too.
    static constexpr std::array kNames{"no \"argument\"", "a whole number \"argument\"",
                                       "a number \"argument\"", "a string \"argument\""};
    return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace

bool OperationCall::invoke(Engine& engine) const {
    if (!target.alive()) {
        engine.log().error("the call of \"" + operation +
                           "\" has no target: it is empty or destroyed");
        return false;
    }
    return engine.callOperation(target.get(), operation, argument);
}

Outcome<void> FieldTraits<OperationCall>::read(const DataNode& node, OperationCall& out,
                                               LoadContext& context) {
    if (node.isNull()) {
        // Null is a valid value: it resets the field to an empty call, replacing whatever was
        // there.
        out = {};
        return Outcome<void>::success();
    }
    if (!node.isRecord()) {
        return context.mismatch(
            node, "{\"object\": ..., \"operation\": ...} (an operation call), or null");
    }
    // Unknown keys are refused before anything is looked up, so a misspelled "argumnt" is reported
    // as such and not as a missing argument.
    for (const std::string& key : node.keys()) {
        if (key != "object" && key != "component" && key != "operation" && key != "argument") {
            return context.problem(*node.member(key),
                                   "unknown key; an operation call has \"object\", "
                                   "\"component\", \"operation\" and \"argument\"");
        }
    }
    const auto objectNode = node.member("object");
    const auto operationNode = node.member("operation");
    if (!objectNode || !objectNode->isString()) {
        // The complaint points at the wrong value when there is one, else at the whole record.
        return context.mismatch(objectNode ? *objectNode : node,
                                "the path of an object in \"object\"");
    }
    if (!operationNode || !operationNode->isString()) {
        return context.mismatch(operationNode ? *operationNode : node,
                                "an operation name in \"operation\"");
    }
    auto object = context.findObject(*objectNode);
    if (!object)
        return Outcome<void>::failure(object.error());
    const std::string& name = operationNode->text();

    const ComponentType* wanted = nullptr;
    if (const auto componentNode = node.member("component")) {
        if (!componentNode->isString())
            return context.mismatch(*componentNode, "a component type name");
        wanted = context.components().find(componentNode->text());
        if (wanted == nullptr) {
            return context.problem(*componentNode,
                                   "unknown component type \"" + componentNode->text() + "\"");
        }
    }
    ComponentRef target;
    const OperationInfo* operation = nullptr;
    SceneObject& holder = object.value().get();
    // The first match in component order wins: if components 1 and 2 both offer the operation, 1
    // is taken. Types are compared by address, so a named component type must match exactly, and a
    // type derived from it is passed over.
    for (std::size_t i = 0; i < holder.componentCount() && operation == nullptr; ++i) {
        Component& candidate = holder.componentAt(i).get();
        if (wanted != nullptr && &candidate.type() != wanted)
            continue;
        if (const OperationInfo* found = candidate.type().findOperation(name)) {
            target = candidate.ref();
            operation = found;
        }
    }
    if (operation == nullptr) {
        const std::string where =
            wanted != nullptr ? "the " + wanted->name() + " of \"" + objectNode->text() + "\""
                              : "any component of \"" + objectNode->text() + "\"";
        return context.problem(*operationNode, "unknown operation \"" + name + "\" for " + where);
    }
    const auto argumentNode = node.member("argument");
    auto argument = readArgument(argumentNode, operation->argument);
    if (!argument) {
        return context.problem(
            argumentNode ? *argumentNode : node,
            "the operation \"" + name + "\" takes " + describeKind(operation->argument));
    }
    // The name is copied along with the reference, since the call is made by name at run time.
    out = OperationCall{target, name, std::move(argument.value())};
    return Outcome<void>::success();
}

}  // namespace engine
