#pragma once

#include <stdexcept>

namespace engine {

/// Thrown when code reads an empty or destroyed reference (to an object, a component, an
/// asset or a service). The engine catches it per handler: the handler stops there, one error
/// line names the object, the component and the handler, and the next handler runs.
class MissingReferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
