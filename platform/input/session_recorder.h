#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/session_recording.h"

namespace engine {

class Engine;

/// Records the session an engine runs, so that it can be replayed (see SessionRecording). The
/// headless runner and the windowed game record the same way: make it once the first scene is
/// loaded, before the first frame, and tell it each frame's length before running the frame.
class SessionRecorder {
  public:
    /// Starts the input service's recording, and notes the random seed, the active scene, the
    /// screen size and the preferences as they are now. Frames of `usualFrameTime` (s) need no
    /// line of their own in the recording.
    SessionRecorder(Engine& engine, float usualFrameTime);

    /// The next frame (counting from 0) is about to run for `seconds`.
    void beginFrame(float seconds);

    /// The session so far: every frame begun, with its input.
    SessionRecording recording() const;

  private:
    Engine& engine_;
    SessionRecording recording_;  ///< all but the input events and the frame count
    std::optional<float> lastFrameTime_;
};

/// Sets `engine` up to replay `recording` before its first frame: the recorded screen size and
/// preferences at the start (every other key goes), and the recorded input in place of the
/// devices. The engine must have been made with the recording's seed and have the input
/// service; the caller loads the recording's scene and runs its frames at frameTimeOf.
void prepareReplay(Engine& engine, const SessionRecording& recording);

}  // namespace engine
