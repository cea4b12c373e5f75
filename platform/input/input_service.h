#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/frame_clock.h"
#include "platform/core/service.h"
#include "platform/input/input_state.h"
#include "platform/input/input_timeline.h"
#include "platform/input/key_bindings.h"
#include "platform/input/key_field.h"
#include "platform/input/scripted_input.h"

namespace engine {

/// The engine's input: at each frame's poll step it brings the events of the devices, or of
/// a script, into one InputState that components read through
/// engine().service<InputService>().state().
///
/// Script and recording frames count the engine's frames from 0 (the first frame).
class InputService : public Service {
  public:
    /// `clock` (the engine's) gives the frame's number and time; it must outlive the service.
    explicit InputService(const FrameClock& clock) : clock_(clock) {}

    std::string_view name() const override { return "input"; }
    void onPollInput() override;

    /// A device event for the coming poll; events apply in the order queued.
    void queue(const InputEvent& event) { queued_.push_back(event); }
    /// From now on the script drives input, and queued device events are dropped.
    void playScript(InputTimeline timeline);
    /// True once a script is playing and has reached its end (see ScriptedInput::finished).
    bool scriptFinished() const { return script_ && script_->finished(); }

    /// Keeps every event the polls apply from now on, for a session recording.
    void startRecording() { recording_ = InputTimeline(); }
    /// What was recorded, ending with the last frame polled; empty when not recording.
    InputTimeline recording() const;

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }
    /// The player's keys for the game's actions (the settings keep the choices).
    KeyBindings& bindings() { return bindings_; }
    const KeyBindings& bindings() const { return bindings_; }

  private:
    const FrameClock& clock_;
    InputState state_;
    KeyBindings bindings_;
    std::vector<InputEvent> queued_;
    std::optional<ScriptedInput> script_;
    std::optional<InputTimeline> recording_;
    std::optional<std::uint64_t> lastFrame_;
};

}  // namespace engine
