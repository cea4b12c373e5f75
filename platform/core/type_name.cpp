/*
 * Turns a runtime type into a short name for messages: it is demangled through the C++ ABI, and
 * the raw name is used if that fails.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces of the outermost name only: "game::HealthBar" -> "HealthBar".
    if (name.find('<') == std::string::npos) {
        // A template keeps its qualifiers, as the last "::" may lie inside its arguments.
        const auto colons = name.rfind("::");
        if (colons != std::string::npos)
            name = name.substr(colons + 2);
    }
    return name;
}

}  // namespace engine
