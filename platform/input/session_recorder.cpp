/*
 * Gathers what a replay needs and puts it back. The constructor saves the starting state,
 * beginFrame adds the frame count and changed frame lengths, and recording joins these with the
 * input service's events. prepareReplay restores screen size and preferences and starts the
 * script.
 */
#include "platform/input/session_recorder.h"

#include "platform/core/engine.h"
#include "platform/input/input_service.h"

namespace engine {

SessionRecorder::SessionRecorder(Engine& engine, float usualFrameTime) : engine_(engine) {
    recording_.seed = engine.random().seed();
    recording_.scene = engine.activeScene().name();
    recording_.frameTime = usualFrameTime;
    recording_.screenSize = engine.screenSize();
    for (const PreferenceEntry& entry : engine.preferences().entries())
        recording_.preferences.push_back({entry.key, entry.value});
    engine.service<InputService>().startRecording();
}

void SessionRecorder::beginFrame(float seconds) {
    // Only a change is noted, under the frame's number before the count goes up: with 0.02 as
    // usual, frames of 0.02, 0.05, 0.05 and 0.02 make entries for frames 1 and 3.
    if (seconds != lastFrameTime_.value_or(recording_.frameTime))
        recording_.input.setFrameTime(recording_.frames, seconds);
    lastFrameTime_ = seconds;
    ++recording_.frames;
}

SessionRecording SessionRecorder::recording() const {
    // Works on a copy, so a second call does not add the same events twice.
    SessionRecording recording = recording_;
    const InputTimeline events = engine_.service<InputService>().recording();
    for (const TimedInputEvent& timed : events.events())
        recording.input.add(timed.frame, timed.event);
    // With no frame begun there is no last frame to name; 3 frames end at frame 2.
    if (recording.frames > 0)
        recording.input.setEndFrame(recording.frames - 1);
    return recording;
}

void prepareReplay(Engine& engine, const SessionRecording& recording) {
    engine.setScreenSize(recording.screenSize);
    PreferenceStore& store = engine.preferences();
    store.deleteAll();
    for (const RecordedPreference& preference : recording.preferences) {
        if (const auto* whole = std::get_if<std::int32_t>(&preference.value))
            store.setInt(preference.key, *whole);
        else
            store.setFloat(preference.key, std::get<float>(preference.value));
    }
    engine.service<InputService>().playScript(recording.input);
}

}  // namespace engine
