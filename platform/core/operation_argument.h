#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// The argument of an operation called by name: none, an int, a float or a string.
using OperationArgument = std::variant<std::monostate, std::int32_t, float, std::string>;

/// The kind of argument an operation takes.
enum class ArgumentKind { none, integer, number, text };

/// The kind of a given argument.
inline ArgumentKind argumentKindOf(const OperationArgument& argument) {
    return static_cast<ArgumentKind>(argument.index());
}

}  // namespace engine
