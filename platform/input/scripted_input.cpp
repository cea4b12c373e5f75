/*
 * Feeds a timeline's events to an input state frame by frame: take moves next_ past the due
 * events, and poll applies what it returns.
 */
#include "platform/input/scripted_input.h"

namespace engine {

std::span<const TimedInputEvent> ScriptedInput::take(std::uint64_t frame) {
    const std::vector<TimedInputEvent>& events = timeline_.events();
    const std::size_t first = next_;
    while (next_ < events.size() && events[next_].frame <= frame) {
        ++next_;
    }
    const std::optional<std::uint64_t> end = timeline_.endFrame();
    // An end line can keep the script running after its last event; without one, an empty timeline
    // finishes at the first take.
    finished_ = end ? frame >= *end : next_ == events.size();
    return std::span<const TimedInputEvent>(events).subspan(first, next_ - first);
}

void ScriptedInput::poll(std::uint64_t frame, InputState& state, float frameSeconds) {
    state.beginFrame();
    for (const TimedInputEvent& timed : take(frame)) {
        state.apply(timed.event);
    }
    state.endPoll(frameSeconds);
}

}  // namespace engine
