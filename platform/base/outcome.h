#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// The result of an operation that can fail in an expected way: a value, or a message that
/// says what went wrong in words a level designer or player understands.
template <typename T>
class [[nodiscard]] Outcome {
  public:
    Outcome(T value) : value_(std::move(value)) {}  // NOLINT: implicit, so `return value;` works
    static Outcome failure(std::string message) { return Outcome(Failed{std::move(message)}); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "value() of a failed Outcome");
        return *value_;
    }
    const T& value() const& {
        assert(ok() && "value() of a failed Outcome");
        return *value_;
    }
    T&& value() && {
        assert(ok() && "value() of a failed Outcome");
        return std::move(*value_);
    }
    /// The message of a failure; empty when ok.
    const std::string& error() const { return error_; }

  private:
    struct Failed {
        std::string message;
    };
    explicit Outcome(Failed failed) : error_(std::move(failed.message)) {}

    std::optional<T> value_;
    std::string error_;
};

/// An operation that yields nothing but can fail.
template <>
class [[nodiscard]] Outcome<void> {
  public:
    static Outcome success() { return Outcome(std::string(), true); }
    static Outcome failure(std::string message) { return Outcome(std::move(message), false); }
    /// Carries the failure of another outcome over (its value, if any, is dropped).
    template <typename U>
    static Outcome failureOf(const Outcome<U>& other) {
        return failure(other.error());
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    Outcome(std::string message, bool ok) : error_(std::move(message)), ok_(ok) {}

    std::string error_;
    bool ok_;
};

}  // namespace engine
