// Every ready-made piece of assets/templates, copied into a scene of the game as it runs: each
// loads, copies and runs its components without an error line, so a level can use any of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game/game_components.h"
#include "app/game/game_services.h"
#include "platform/core/object_template.h"
#include "platform/testing/test_engine.h"

namespace game_app {
namespace {

TEST(ShippedTemplates, EveryPieceCopiesAndRunsWithoutErrors) {
    engine::TestEngine test({.repositoryAssets = true});
    addGameServices(test.engine());
    registerGameComponents(test->components());
    ASSERT_TRUE(test.loadSceneText(R"({"objects": [{"name": "Ground"}]})"));
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test.assetsDirectory() / "templates")) {
        const std::string path = "templates/" + entry.path().filename().string();
        const auto piece = test->assets().load<engine::ObjectTemplate>(path);
        ASSERT_TRUE(piece) << piece.error();
        test->copy(piece.value(), {static_cast<float>(copied) * 4.0f, 0, 0},
                   engine::Rotation::identity());
        ++copied;
    }
    test.runFrames(30);
    EXPECT_GE(copied, 14);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

}  // namespace
}  // namespace game_app
