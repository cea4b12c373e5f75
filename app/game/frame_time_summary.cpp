/*
 * Collects frame durations after a warm-up and condenses them into one line of text.
 */
#include "app/game/frame_time_summary.h"

#include <algorithm>
#include <cstdio>

namespace game_app {
namespace {

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}

}  // namespace

void FrameTimeSummary::add(float seconds) {
    // Compares the count before this frame, so exactly kWarmUpFrames frames are left out.
    if (seen_++ >= kWarmUpFrames)
        kept_.push_back(seconds);
}

std::string FrameTimeSummary::text() const {
    // Also keeps the mean from dividing by zero and the rank from being 0.
    if (kept_.empty())
        return {};
    std::vector<float> sorted = kept_;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (const float seconds : sorted)
        sum += static_cast<double>(seconds);
    const double mean = sum / static_cast<double>(sorted.size());
    // The frame that 95% of the frames are no longer than (nearest rank).
    const std::size_t rank = (sorted.size() * 95 + 99) / 100;
    char fps[32];
    std::snprintf(fps, sizeof fps, "%.0f fps", mean > 0.0 ? 1.0 / mean : 0.0);
    // For 20 frames the rank is (1900 + 99) / 100 = 19, read at index 18.
    return "frame times of " + std::to_string(sorted.size()) + " frames: mean " +
           milliseconds(mean) + " (" + fps + "), 95% within " + milliseconds(sorted[rank - 1]) +
           ", slowest " + milliseconds(sorted.back());
}

}  // namespace game_app
