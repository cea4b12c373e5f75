#include "platform/input/input_service.h"

namespace engine {

void InputService::onPollInput() {
    // The clock counts frames from 1 once the first has begun.
    const std::uint64_t frame = clock_.frameIndex() > 0 ? clock_.frameIndex() - 1 : 0;
    const float seconds = clock_.frameTime();
    state_.beginFrame();
    const auto apply = [&](const InputEvent& event) {
        state_.apply(event);
        if (recording_) {
            recording_->add(frame, event);
        }
    };
    if (script_) {
        for (const TimedInputEvent& timed : script_->take(frame)) {
            apply(timed.event);
        }
    } else {
        for (const InputEvent& event : queued_) {
            apply(event);
        }
    }
    queued_.clear();
    state_.endPoll(seconds);
    lastFrame_ = frame;
}

void InputService::playScript(InputTimeline timeline) {
    script_.emplace(std::move(timeline));
    queued_.clear();
}

InputTimeline InputService::recording() const {
    InputTimeline timeline = recording_.value_or(InputTimeline());
    if (recording_ && lastFrame_) {
        timeline.setEndFrame(*lastFrame_);
    }
    return timeline;
}

}  // namespace engine
