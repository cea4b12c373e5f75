#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

/// Waits the given number of seconds of game time: `co_await waitSeconds(0.2f);`.
/// Zero, negative or non-finite waits last until the next frame.
struct WaitSeconds {
    float seconds = 0.0f;
};
inline WaitSeconds waitSeconds(float seconds) {
    return WaitSeconds{seconds};
}

/// Waits until the next frame: `co_await nextFrame();`.
struct NextFrame {};
inline NextFrame nextFrame() {
    return NextFrame{};
}

/// Names one running sequence, to stop it. 0 names none.
using SequenceId = std::uint64_t;

/// A timed sequence: a component's routine that runs step by step over several frames, written
/// as a coroutine that waits with `co_await waitSeconds(s)` or `co_await nextFrame()`.
///
///     Sequence Ladder::HitTopOfLadder() {
///         atTargetPoint = true;
///         co_await waitSeconds(0.2f);
///         atTargetPoint = false;
///     }
///
/// A component starts it with startSequence(HitTopOfLadder()); the first step runs at once,
/// inside the call, and the rest at step 5 of later frames. It ends when it returns, when it is
/// stopped, or when its component, object or scene goes. Parameters are copied into the
/// sequence, so take them by value; only the two waits above can be awaited.
class Sequence {
  public:
    enum class WaitKind { nextFrame, seconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::nextFrame;
        float waitSeconds = 0.0f;
        std::exception_ptr failure;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        std::suspend_always await_transform(WaitSeconds wait) noexcept {
            waitKind = WaitKind::seconds;
            waitSeconds = wait.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) noexcept {
            waitKind = WaitKind::nextFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    /// Hands the coroutine over to whoever runs it (the engine's sequence runner).
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace engine
