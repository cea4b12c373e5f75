/*
 * Turns the data of a button call into a checked target, operation name and argument, so that a
 * mistake is reported when the file is read rather than at the click. The checks form a chain in
 * which later ones use earlier results: the keys, the object, the component type, a component of
 * that type on the object, the operation of the type, and last the argument against the operation.
 * The first failure ends the read, and `out` is assigned only after the last check.
 */
#include "platform/ui/button_call.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_object.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kKeys{"object", "component", "operation", "argument"};
constexpr const char* kShape =
    "a button call {\"object\": ..., \"component\": ..., \"operation\": ..., \"argument\": ...}";

// Text for the end of an error message: operations buyRifle and buyAmmo give "its operations:
// buyRifle, buyAmmo". The separator goes before each name but the first.
std::string operationList(const ComponentType& type) {
    std::string names;
    for (const OperationInfo& operation : type.operations()) {
        names += (names.empty() ? "" : ", ") + operation.name;
    }
    return names.empty() ? "it has none" : "its operations: " + names;
}

/// The first component of `type` on `object`, else empty.
ComponentRef componentOfType(const SceneObject& object, const ComponentType& type) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        ComponentRef component = object.componentAt(i);
        // Compared by identity, not by name: only the very ComponentType object that was passed in
        // matches. When several components match, the lowest index wins.
        if (&component->type() == &type)
            return component;
    }
    return {};
}

}  // namespace

Outcome<void> FieldTraits<ButtonCall>::read(const DataNode& node, ButtonCall& out,
                                            LoadContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, kShape);
    // Unknown keys are refused before missing ones are looked for, so a call that spells
    // "operation" as "operaton" is told about the wrong key rather than about a missing one.
    for (const std::string& key : node.keys()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            return context.problem(*node.member(key),
                                   "unknown key; a button call has \"object\", "
                                   "\"component\", \"operation\" and \"argument\"");
        }
    }
    const auto objectNode = node.member("object");
    const auto componentNode = node.member("component");
    const auto operationNode = node.member("operation");
    if (!objectNode || !componentNode || !operationNode) {
        return context.problem(node,
                               "a button call needs \"object\", \"component\" and \"operation\"");
    }
    if (!objectNode->isString())
        return context.mismatch(*objectNode, "the path of an object");
    auto object = context.findObject(*objectNode);
    if (!object)
        return Outcome<void>::failure(object.error());

    if (!componentNode->isString())
        return context.mismatch(*componentNode, "a component type name");
    const ComponentType* type = context.components().find(componentNode->text());
    if (type == nullptr) {
        return context.problem(*componentNode,
                               "unknown component type \"" + componentNode->text() + "\"");
    }
    ComponentRef target = componentOfType(*object.value(), *type);
    if (target.empty()) {
        return context.problem(*componentNode, "the object \"" + objectNode->text() + "\" has no " +
                                                   type->name() + " component");
    }

    if (!operationNode->isString())
        return context.mismatch(*operationNode, "an operation name");
    const OperationInfo* operation = type->findOperation(operationNode->text());
    if (operation == nullptr) {
        return context.problem(*operationNode, type->name() + " has no operation \"" +
                                                   operationNode->text() + "\" (" +
                                                   operationList(*type) + ")");
    }

    OperationArgument argument;
    const auto argumentNode = node.member("argument");
    // Both numeric kinds are given the same int32 here, so a fraction is refused below for
    // `number` too.
    const bool takesNumber =
        operation->argument == ArgumentKind::integer || operation->argument == ArgumentKind::number;
    if (argumentNode) {
        if (!takesNumber) {
            return context.problem(*argumentNode, "the operation \"" + operation->name + "\" of " +
                                                      type->name() + " takes no argument");
        }
        // The range is tested before the cast narrows the value: 2147483647 is accepted, while
        // 2147483648 is refused instead of being changed by the conversion.
        if (!argumentNode->isInteger() ||
            argumentNode->integer() < std::numeric_limits<std::int32_t>::min() ||
            argumentNode->integer() > std::numeric_limits<std::int32_t>::max()) {
            return context.mismatch(*argumentNode, "a whole number (int32)");
        }
        argument = static_cast<std::int32_t>(argumentNode->integer());
    } else if (operation->argument != ArgumentKind::none) {
        // With no argument node to point at, the whole call is reported. An operation that takes a
        // string fails either here or in the branch above, so no button call can be made for it.
        return context.problem(node,
                               "the operation \"" + operation->name + "\" of " + type->name() +
                                   (takesNumber ? " takes a number: give it as \"argument\""
                                                : " takes a string, which buttons cannot give"));
    }
    out = ButtonCall{std::move(target), operation->name, std::move(argument)};
    return Outcome<void>::success();
}

}  // namespace engine
