// A scene's walkers move as in a fresh engine, whatever scenes ran before it in the same one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_mover.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/testing/test_engine.h"

namespace engine::testing {
namespace {

std::string box(const char* name, Vec3 centre, Vec3 size) {
    return R"({"name": ")" + std::string(name) + R"(", "position": [)" + std::to_string(centre.x) +
           ", " + std::to_string(centre.y) + ", " + std::to_string(centre.z) +
           R"(], "components": [{"type": "BoxVolume", "fields": {"size": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) +
           "]}}]}";
}

std::string walker(int number, Vec3 at) {
    return R"({"name": "Walker)" + std::to_string(number) + R"(", "position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
           R"(], "components": [{"type": "NavigationMover", "fields": {"speed": 3}}]})";
}

// The scene played first: a floor a step higher than the next one's, reaching over the spots
// where the next scene's walkers stand, with more walkers than that one has.
std::string earlierScene() {
    std::string objects = box("Floor", {-6, 0, 0}, {12, 1, 24});
    for (int i = 0; i < 7; ++i)
        objects += ", " + walker(i, {-10.0f + static_cast<float>(i), 0.5f, -8});
    return R"({"objects": [)" + objects + "]}";
}

// Six walkers that cross one another on their way round a wall, from the low floor's edge.
std::string laterScene() {
    std::string objects = box("Floor", {10, -0.5f, 0}, {20, 1, 24}) + ", " +
                          box("Wall", {10, 1.5f, -2}, {1, 3, 16});
    for (int i = 0; i < 6; ++i)
        objects += ", " + walker(i, {1.5f, 0, -9.0f + 3.0f * static_cast<float>(i)});
    return R"({"objects": [)" + objects + "]}";
}

class NavigationSceneChange : public ::testing::Test {
  protected:
    static void addNavigation(TestEngine& test) {
        addPhysicsService(test.engine());
        addNavigationService(test.engine());
        registerPhysicsComponents(test->components());
        registerNavigationComponents(test->components());
    }

    /// Plays the later scene: every walker heads for the far side, where the one opposite it
    /// started; what comes out is every walker's place in every frame.
    static std::vector<Vec3> playLaterScene(TestEngine& test) {
        const auto loaded = test.loadSceneText(laterScene());
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        test.runFrames(1);
        std::vector<Ref<NavigationMover>> walkers = test->findComponents<NavigationMover>();
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float z = -9.0f + 3.0f * static_cast<float>(walkers.size() - 1 - i);
            EXPECT_TRUE(walkers[i]->setDestination({18.5f, 0, z}));
        }
        std::vector<Vec3> places;
        for (int frame = 0; frame < 300; ++frame) {
            test.runFrames(1);
            for (const Ref<NavigationMover>& moving : walkers)
                places.push_back(moving->object().position());
        }
        return places;
    }
};

TEST_F(NavigationSceneChange, WalkersMoveAsInAFreshEngine) {
    TestEngine fresh;
    addNavigation(fresh);
    const std::vector<Vec3> alone = playLaterScene(fresh);

    TestEngine used;
    addNavigation(used);
    const auto loaded = used.loadSceneText(earlierScene());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    used.runFrames(1);
    for (const Ref<NavigationMover>& moving : used->findComponents<NavigationMover>())
        EXPECT_TRUE(moving->setDestination({-2, 0.5f, 8}));
    used.runFrames(37);
    const std::vector<Vec3> after = playLaterScene(used);

    ASSERT_EQ(after.size(), alone.size());
    std::size_t firstApart = after.size();
    for (std::size_t i = 0; i < after.size() && firstApart == after.size(); ++i) {
        if (!(after[i] == alone[i]))
            firstApart = i;
    }
    EXPECT_EQ(firstApart, after.size())
        << "frame " << firstApart / 6 << ", walker " << firstApart % 6;
    EXPECT_EQ(used.errorCount(), 0u) << used.logText();
}

}  // namespace
}  // namespace engine::testing
