/*
 * Gives parameter kinds their words in files and messages, and finds parameters and states by
 * exact name, the first match in list order.
 */
#include "platform/animation/animation_state_machine.h"

namespace engine {

std::string_view parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::boolean:
            return "bool";
        case ParameterType::trigger:
            return "trigger";
        case ParameterType::number:
            return "float";
    }
    // Reached only by a value outside the enum, as the switch covers its three kinds.
    return "bool";
}

std::optional<std::size_t> AnimationStateMachine::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimationStateMachine::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return i;
    }
    return std::nullopt;
}

}  // namespace engine
