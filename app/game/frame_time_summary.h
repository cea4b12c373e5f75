#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game_app {

/// The real frame times of a windowed run, summed up for the log at its end, so that the
/// frame rate a level keeps can be read off a plain run (`game --scene Demo --frames 600`).
/// The first frames load the scene and compile the driver's shader variants; they are left
/// out.
class FrameTimeSummary {
  public:
    /// Frames left out at the start: one second at 60 frames per second.
    static constexpr std::size_t kWarmUpFrames = 60;

    /// One frame's length, from the start of the previous frame to its own start. Unit: s.
    void add(float seconds);
    /// "frame times of N frames: mean M ms (F fps), 95% within P ms, slowest S ms"; empty
    /// when no frame was kept.
    std::string text() const;

  private:
    std::size_t seen_ = 0;
    std::vector<float> kept_;
};

}  // namespace game_app
