#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The C++ name of a type without its namespaces, e.g. "HealthBar", for messages.
std::string readableTypeName(const std::type_info& type);

}  // namespace engine
