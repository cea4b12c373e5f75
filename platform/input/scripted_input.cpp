#include "platform/input/scripted_input.h"

namespace engine {

void ScriptedInput::poll(std::uint64_t frame, InputState& state, float frameSeconds) {
    const std::vector<TimedInputEvent>& events = timeline_.events();
    state.beginFrame();
    while (next_ < events.size() && events[next_].frame <= frame) {
        state.apply(events[next_].event);
        ++next_;
    }
    state.endPoll(frameSeconds);
    const std::optional<std::uint64_t> end = timeline_.endFrame();
    finished_ = end ? frame >= *end : next_ == events.size();
}

}  // namespace engine
