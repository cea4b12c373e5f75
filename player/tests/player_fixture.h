#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "enemy/enemy_components.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/controllers/controller_components.h"
#include "platform/input/input_service.h"
#include "platform/lights/light_components.h"
#include "platform/math/vec3.h"
#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"
#include "player/player_components.h"

namespace player::testing {

/// `v` as a JSON list.
inline std::string json(engine::Vec3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

/// An engine as the game runs it for the player: input, physics, navigation, animation and
/// audio (on a device that records what it would play), every component the player's scenes
/// use, and a copy of the repository's assets, so that the scene files a test writes stay in
/// a temporary folder.
class PlayerScene : public ::testing::Test {
  protected:
    PlayerScene() : test(engine::TestEngineOptions{.inputServices = true}) {
        const char* source = std::getenv("GLOOM_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "run the test through ctest";
        if (source != nullptr) {
            std::filesystem::copy(std::filesystem::path(source) / "assets", test.assetsDirectory(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        engine::addPhysicsService(test.engine());
        engine::addNavigationService(test.engine());
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        auto device = std::make_unique<engine::NullAudioDevice>();
        sound = device.get();
        test->addService(std::make_unique<engine::AudioService>(test.engine(), std::move(device)));
        engine::ComponentRegistry& registry = test->components();
        engine::registerPhysicsComponents(registry);
        engine::registerRenderComponents(registry);
        engine::registerNavigationComponents(registry);
        engine::registerAnimationComponents(registry);
        engine::registerAudioComponents(registry);
        engine::registerControllerComponents(registry);
        engine::registerLightComponents(registry);
        registerPlayerComponents(registry);
        enemy::registerEnemyComponents(registry);
    }

    /// Loads a scene of `objects` (JSON object records joined by commas) on a 40 × 40 floor.
    void load(const std::string& objects) {
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "layer": 5,
             "components": [{"type": "BoxVolume", "fields": {"size": [40, 1, 40]}}]},
            )" + objects + "]}");
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }

    /// A still enemy (both speeds 0) of `kind` ("AIExample", "GuardExample") with its barks,
    /// tagged `tag`, on the layer named `layer`, standing at `at` and facing -z (toward a player
    /// at the origin looking along +z). Its capsule has radius 0.4. `fields` adds to its
    /// agent's fields (JSON members, each followed by a comma).
    static std::string enemy(const std::string& name, const std::string& kind,
                             const std::string& tag, int layer, engine::Vec3 at,
                             const std::string& fields = "") {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": )" +
               std::to_string(layer) + R"(, "position": )" + json(at) +
               R"(, "rotation": [0, 180, 0], "components": [
                {"type": ")" + kind +
               R"(", "fields": {)" + fields + R"("fpsc": "Player", "wanderSpeed": 0, "chaseSpeed": 0,
                    "DamnYou": "enemy/audio/death_cry.wav", "Damage": ["enemy/audio/pain_1.wav"],
                    "HEY": ["enemy/audio/alert_1.wav"], "TakeThis": ["enemy/audio/taunt.wav"],
                    "WhereAreYou": ["enemy/audio/where_are_you.wav"]}},
                {"type": "NavigationMover", "fields": {"heightAboveSurface": 1, "radius": 0.4}},
                {"type": "SoundEmitter"},
                {"type": "CapsuleVolume", "fields": {"radius": 0.4}}],
             "children": [{"name": "Model", "components": [{"type": "AnimationController",
                 "fields": {"controller": "enemy/enemy_animation.json"}}]}]})";
    }

    template <typename C>
    C& component(const std::string& objectName) {
        return test->findObject(objectName)->findComponent<C>().get();
    }

    void press(engine::Key key) {
        test->service<engine::InputService>().queue(engine::KeyDownEvent{key});
    }
    void release(engine::Key key) {
        test->service<engine::InputService>().queue(engine::KeyUpEvent{key});
    }

    /// How many voices whose clip name holds `fragment` have started.
    std::size_t soundsStarted(const std::string& fragment) const {
        std::size_t count = 0;
        for (const auto& start : sound->starts())
            count += start.clipName.find(fragment) != std::string::npos ? 1u : 0u;
        return count;
    }

    /// Runs `seconds` of game time in frames of `frameSeconds`.
    void runSeconds(float seconds, float frameSeconds = engine::TestEngine::kFrameTime) {
        test.runFrames(static_cast<int>(std::lround(seconds / frameSeconds)), frameSeconds);
    }

    engine::TestEngine test;
    engine::NullAudioDevice* sound = nullptr;  ///< owned by the audio service
};

}  // namespace player::testing
