// The level scene as shipped: it loads from the scene list, builds a level without errors,
// its wall templates line the edges they are used for, and the game program runs it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "level/dungeon_creator.h"
#include "level/level_components.h"
#include "level/navigation_baker.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temporary_directory.h"
#include "platform/testing/test_engine.h"

namespace level {
namespace {

using engine::ObjectRef;
using engine::Vec3;

constexpr const char* kSceneName = "DungeonLevel";

TEST(DungeonLevelScene, BuildsALevelWhoseWallPanelsSpanTheirSteps) {
    // The scene and templates under test are the repository's own, so nothing is written as a
    // substitute asset here.
    engine::TestEngine test({.repositoryAssets = true});
    registerLevelComponents(test->components());
    auto list = engine::SceneList::read(test->assets());
    ASSERT_TRUE(list) << list.error();
    test->scenes().setList(list.value());
    const auto loaded = test->scenes().loadNow(kSceneName);
    ASSERT_TRUE(loaded) << loaded.error();
    // The level is inspected only after these frames, and the error count is asserted first, so a
    // failed build stops the test with its log instead of a puzzling mismatch further down.
    test.runFrames(10);
    ASSERT_EQ(test.errorCount(), 0u) << test.logText();
    EXPECT_EQ(test->findComponents<NavigationBaker>().size(), 1u);

    const auto builders = test->findComponents<DungeonCreator>();
    ASSERT_EQ(builders.size(), 1u);
    const DungeonCreator& creator = builders.front().get();
    const ObjectRef walls = creator.object().findChild("WallParent");
    ASSERT_TRUE(walls);
    // Only a lower bound is checked, because this test sets no seed and so expects no particular
    // number of rooms.
    EXPECT_GE(creator.object().childCount(), 1u + 3u)
        << "WallParent, two rooms and a corridor at least";
    const std::size_t horizontal = creator.wallSteps().horizontalWalls().size();
    ASSERT_GT(horizontal, 0u);
    // Pieces for horizontal steps come first under WallParent: with 12 of them, children 0 to 11
    // are horizontal and child 12 is the first vertical one. Strictly more children than
    // horizontal steps means that child exists.
    ASSERT_GT(walls->childCount(), horizontal);

    // A piece stands at the lower end of its step; its panel covers the step from there.
    const auto expectPanelAlongStep = [&](std::size_t index, Vec3 along) {
        const ObjectRef wall = walls->child(index);
        ASSERT_EQ(wall->childCount(), 1u) << wall->name();
        const ObjectRef panel = wall->child(0);
        // Subtracting the piece's position leaves the panel's offset from the lower end of the
        // step: for a step along x, 0.5 in x and 0 in z.
        const Vec3 centre = panel->position() - wall->position();
        EXPECT_NEAR(centre.x, along.x * 0.5f, 1e-4f) << wall->name();
        EXPECT_NEAR(centre.z, along.z * 0.5f, 1e-4f) << wall->name();
        EXPECT_GT(centre.y, 0.0f) << "the panel stands on the floor";
        const Vec3 size = panel->worldScale();
        // The callers pass exact zeros and ones, so comparing floats with == is reliable. A step
        // along x expects a panel 1 long in x and 0.2 thick in z.
        EXPECT_NEAR(size.x, along.x == 1.0f ? 1.0f : 0.2f, 1e-4f) << wall->name();
        EXPECT_NEAR(size.z, along.z == 1.0f ? 1.0f : 0.2f, 1e-4f) << wall->name();
        EXPECT_TRUE(panel->findComponent<engine::MeshRenderer>()) << wall->name();
    };
    expectPanelAlongStep(0, {1, 0, 0});
    expectPanelAlongStep(horizontal, {0, 0, 1});
}

TEST(DungeonLevelScene, TheGameProgramRunsItHeadless) {
    const engine::TemporaryDirectory data;
    const engine::ProgramRun run =
        engine::runProgram(std::string(GAME_PROGRAM) + " --headless --scene " + kSceneName +
                           " --frames 10 --seed 7 --data-dir " + data.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The output is searched as well as the exit code, so an error that is logged without ending
    // the run still fails the test.
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("[error]")));
    // The frame count and scene name repeat the command line above, so a change to either argument
    // must be made here too.
    EXPECT_THAT(run.output,
                testing::HasSubstr("headless run done: 10 frames, scene \"DungeonLevel\""));
}

}  // namespace
}  // namespace level
