#pragma once

#include <cstdint>

namespace engine {

/// The engine's time: frame time, the fixed step, the game clock.
class FrameClock {
  public:
    /// Length of one fixed step (physics and fixed-step handlers), seconds.
    static constexpr float kFixedStep = 0.02f;
    /// A longer frame (a stall, a breakpoint) counts as this long, so that the fixed steps
    /// cannot snowball: at most kMaxFrameTime / kFixedStep steps run in one frame.
    static constexpr float kMaxFrameTime = 0.25f;

    /// Seconds of the current frame; inside a fixed step, the step's length.
    float frameTime() const { return inFixedStep_ ? kFixedStep : frameTime_; }
    float fixedStep() const { return kFixedStep; }
    /// Game time in seconds at the start of this frame (0 before the first).
    float clock() const { return static_cast<float>(clock_); }
    double preciseClock() const { return clock_; }
    /// Frames begun so far, paused ones included: 1 during the first frame.
    std::uint64_t frameIndex() const { return frameIndex_; }
    bool inFixedStep() const { return inFixedStep_; }
    /// While paused, frames take no time: the game clock stands, frame time is 0 and no fixed
    /// step runs, and time not yet covered by fixed steps waits for the game to go on.
    bool paused() const { return paused_; }

    /// Starts a frame of `seconds` (negative or non-finite counts as 0, long frames as
    /// kMaxFrameTime; paused, any frame counts as 0) and returns how many fixed steps it runs.
    int beginFrame(float seconds);
    void setPaused(bool paused) { paused_ = paused; }
    /// A delay as the schedulers use it: negative or non-finite delays count as 0.
    static double delayOf(float seconds) {
        return seconds > 0.0f && seconds <= 1e30f ? static_cast<double>(seconds) : 0.0;
    }
    void setInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

  private:
    float frameTime_ = 0.0f;
    double clock_ = 0.0;
    double accumulator_ = 0.0;  ///< frame time not yet covered by fixed steps
    std::uint64_t frameIndex_ = 0;
    bool inFixedStep_ = false;
    bool paused_ = false;
};

}  // namespace engine
