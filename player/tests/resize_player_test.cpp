// Resizing the player with its three keys through the real engine.
#include <gtest/gtest.h>

#include <vector>

#include "player/resize_player.h"
#include "player/tests/traversal_scene.h"

namespace player::testing {
namespace {

using engine::Key;
using engine::Vec3;

// Drives ResizePlayer with queued key events, first on a bare object, then on a player with a
// rigid body. Each row of the first test gets a new engine, so no scale or height carries over.
// The second test asks the physics service instead, which shows the grown body and not just the
// object's scale.
TEST(ResizePlayer, EachKeySetsItsScaleAndRaisesThePlayerByItsStep) {
    struct Case {
        const char* what;
        std::vector<std::vector<Key>> frames;  ///< keys pressed in each frame
        float scale;
        float rise;
    };
    const Case cases[] = {
        {"B", {{Key::B}}, 0.4f, 0.0f},
        {"V", {{Key::V}}, 1.25f, 0.5f},
        {"C", {{Key::C}}, 1.5f, 1.0f},
        {"V twice sets, not multiplies", {{Key::V}, {Key::V}}, 1.25f, 1.0f},
        {"B then C", {{Key::B}, {Key::C}}, 1.5f, 1.0f},
        {"B and V in one frame: B only", {{Key::B, Key::V}}, 0.4f, 0.0f},
    };
    for (const Case& resize : cases) {
        engine::TestEngineOptions options;
        options.inputServices = true;
        engine::TestEngine test(options);
        engine::ObjectRef player = test.createObject("Player", {1.0f, 2.0f, 3.0f});
        test.add<ResizePlayer>(player);
        test.runFrames(1);
        for (const std::vector<Key>& keys : resize.frames) {
            // The keys of one frame are queued before it runs, so B and V arrive together. Their
            // releases wait for the next frame, ahead of its presses, which makes "V twice" two
            // presses: scale 1.25, but a rise of 0.5 + 0.5.
            for (Key key : keys)
                test->service<engine::InputService>().queue(engine::KeyDownEvent{key});
            test.runFrames(1);
            for (Key key : keys)
                test->service<engine::InputService>().queue(engine::KeyUpEvent{key});
        }
        test.runFrames(1);
        EXPECT_EQ(player->localScale(), Vec3::one() * resize.scale) << resize.what;
        EXPECT_EQ(player->position(), Vec3(1.0f, 2.0f + resize.rise, 3.0f)) << resize.what;
    }
}

// A player that grows gets a body to match: the capsule of a rigid-body player reaches as far
// as its new size at once.
TEST(ResizePlayer, TheCollisionVolumesTakeTheNewSize) {
    TraversalScene scene(ControllerKind::rigidBody);
    scene.player->addComponent<ResizePlayer>();
    scene.run(0.2f);
    // The probe spans 0.50 to 0.60 beside the player's centre: clear of radius 0.4, reached by 0.4
    // * 1.5 = 0.6. The position is read on each call, so the probe follows the rise that C gives.
    auto touching = [&scene] {
        const Vec3 beside = scene.position() + Vec3{0.55f, 0.0f, 0.0f};
        for (const engine::VolumeOverlap& found :
             scene.test->service<engine::PhysicsService>().volumesInSphere(beside, 0.05f)) {
            if (found.object == scene.player)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(touching()) << "radius 0.4";
    scene.press(Key::C);
    scene.run(0.05f);
    EXPECT_TRUE(touching()) << "radius 0.6";
}

}  // namespace
}  // namespace player::testing
