#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// Why a physics request was refused: a message that names the bad input.
struct PhysicsError {
    std::string message;
};

/// The value of a physics request that may be refused (bad description, stale handle).
template <typename T>
class PhysicsResult {
  public:
    PhysicsResult(T value) : state_(std::move(value)) {}             // NOLINT: implicit on purpose
    PhysicsResult(PhysicsError error) : state_(std::move(error)) {}  // NOLINT: implicit on purpose

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    const T& value() const {
        assert(ok() && "PhysicsResult::value() on an error; check ok() first");
        return std::get<T>(state_);
    }
    T& value() {
        assert(ok() && "PhysicsResult::value() on an error; check ok() first");
        return std::get<T>(state_);
    }
    const std::string& error() const {
        assert(!ok() && "PhysicsResult::error() on a value; check ok() first");
        return std::get<PhysicsError>(state_).message;
    }

  private:
    std::variant<T, PhysicsError> state_;
};

/// A physics request that returns no value but may be refused.
struct PhysicsDone {};
using PhysicsStatus = PhysicsResult<PhysicsDone>;

}  // namespace engine
