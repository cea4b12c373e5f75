#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/input/input_state.h"
#include "platform/input/input_timeline.h"

namespace engine {

/// Plays an input timeline into an InputState in place of the devices: tests and the
/// headless runner poll through it once per frame.
class ScriptedInput {
  public:
    explicit ScriptedInput(InputTimeline timeline) : timeline_(std::move(timeline)) {}

    /// The poll step of `frame`: applies every event due at `frame`, and any due earlier that
    /// has not been applied yet (so skipped frame numbers lose nothing), then moves the axes
    /// by `frameSeconds`. Frames must not decrease from call to call.
    void poll(std::uint64_t frame, InputState& state, float frameSeconds);

    /// The events `poll` would apply for `frame`, marked as applied; for callers that also
    /// pass them elsewhere (the input service records them).
    std::span<const TimedInputEvent> take(std::uint64_t frame);

    /// True after the poll of the end frame; without an end line, after the poll that applied
    /// the last event.
    bool finished() const { return finished_; }

    const InputTimeline& timeline() const { return timeline_; }

  private:
    InputTimeline timeline_;
    std::size_t next_ = 0;
    bool finished_ = false;
};

}  // namespace engine
