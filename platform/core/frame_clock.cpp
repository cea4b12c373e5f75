#include "platform/core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Sums of frame times drift by rounding; a step counts as due this close to its time.
constexpr double kStepTolerance = 1e-7;

}  // namespace

int FrameClock::beginFrame(float seconds) {
    if (paused_ || !std::isfinite(seconds) || seconds < 0.0f)
        seconds = 0.0f;
    frameTime_ = std::min(seconds, kMaxFrameTime);
    ++frameIndex_;
    clock_ += static_cast<double>(frameTime_);
    accumulator_ += static_cast<double>(frameTime_);
    int steps = 0;
    while (accumulator_ + kStepTolerance >= static_cast<double>(kFixedStep)) {
        accumulator_ -= static_cast<double>(kFixedStep);
        ++steps;
    }
    accumulator_ = std::max(accumulator_, 0.0);
    return steps;
}

}  // namespace engine
