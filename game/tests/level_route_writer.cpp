// The route writer of the generated-dungeon levels: it plays each such level in the test
// engine from the level's seed, steers the player along the navigation path through the
// level's stops, and writes the input it gave as the level's input script
// (assets/tests/levels/level_N.txt), which the playthrough tests replay. Run it by hand after
// changing such a level:
//   GLOOM_SOURCE_DIR=$PWD build/gloom_tests --gtest_also_run_disabled_tests
//       --gtest_filter='*LevelRouteWriter.*'
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>

#include "game/tests/level_player.h"

namespace game::testing {
namespace {

// Each level from an engine of its own, as its playthrough test replays it.
class LevelRouteWriter : public LevelPlayer, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LevelRouteWriter, DISABLED_WritesTheRouteOfADungeonLevel) {
    const char* source = std::getenv("GLOOM_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const DungeonRoute& route = dungeonRoutes()[GetParam()];
    enter(route.scene);
    const std::uint64_t first = test->time().frameIndex();
    ASSERT_TRUE(steer(route));
    ASSERT_EQ(scene(), "LevelSelect");
    // Nothing stays held into whatever a session plays next.
    auto& input = test->service<engine::InputService>();
    input.queue(engine::KeyUpEvent{engine::Key::W});
    input.queue(engine::KeyUpEvent{engine::Key::LeftShift});
    test.runFrames(1, kFrameTime);
    const engine::InputTimeline recorded = input.recording();
    engine::InputTimeline script;
    script.setFrameTime(0, kFrameTime);
    for (const engine::TimedInputEvent& timed : recorded.events())
        script.add(timed.frame - first, timed.event);
    script.setEndFrame(test->time().frameIndex() - first + 5);
    const auto written = engine::writeInputTimeline(
        std::filesystem::path(source) / "assets" / "tests" / "levels" / route.file, script);
    ASSERT_TRUE(written) << written.error();
}

INSTANTIATE_TEST_SUITE_P(DungeonLevels, LevelRouteWriter,
                         ::testing::Range<std::size_t>(0, dungeonRoutes().size()));

}  // namespace
}  // namespace game::testing
