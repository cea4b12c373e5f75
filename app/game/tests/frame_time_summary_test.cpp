#include "app/game/frame_time_summary.h"

#include <gtest/gtest.h>

namespace game_app {
namespace {

TEST(FrameTimeSummary, LeavesOutTheWarmUpAndReportsMeanPercentileAndSlowest) {
    FrameTimeSummary summary;
    for (std::size_t i = 0; i < FrameTimeSummary::kWarmUpFrames; ++i)
        summary.add(1.0f);  // loading: would dominate every figure if it counted
    EXPECT_EQ(summary.text(), "");
    // 19 frames of 10 ms and one of 30 ms: mean 11 ms, the 95th percentile is the 19th.
    for (int i = 0; i < 19; ++i)
        summary.add(0.010f);
    summary.add(0.030f);
    EXPECT_EQ(summary.text(),
              "frame times of 20 frames: mean 11.0 ms (91 fps), 95% within 10.0 ms, slowest "
              "30.0 ms");
}

}  // namespace
}  // namespace game_app
