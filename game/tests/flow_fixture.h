// An engine as the game runs it, for the game-flow components: input, user interface,
// physics, navigation, animation and audio (on a device that records what it would play),
// every component type the game's scenes use, and a copy of the repository's assets (so
// scene files a test writes stay in a temporary folder).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "enemy/enemy_components.h"
#include "game/game_flow_components.h"
#include "game/shell_components.h"
#include "level/level_components.h"
#include "platform/animation/animation_components.h"
#include "platform/animation/animation_service.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/controllers/controller_components.h"
#include "platform/input/input_service.h"
#include "platform/lights/light_components.h"
#include "platform/navigation/scene/navigation_components.h"
#include "platform/navigation/scene/navigation_service.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_pointer_picker.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/render_components.h"
#include "platform/settings/settings_panel.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_service.h"
#include "platform/ui/ui_slider.h"
#include "player/hud_components.h"
#include "player/player_components.h"

namespace game::testing {

class FlowWorld : public ::testing::Test {
  protected:
    FlowWorld() {
        const char* source = std::getenv("GLOOM_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "run the test through ctest";
        if (source != nullptr) {
            std::filesystem::copy(std::filesystem::path(source) / "assets", test.assetsDirectory(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        test->addService(std::make_unique<engine::UiService>(test.engine()));
        test->addService(std::make_unique<engine::AnimationService>(test.engine()));
        engine::addPhysicsService(test.engine());
        engine::pickPointerByPhysics(test.engine());
        engine::addNavigationService(test.engine());
        auto device = std::make_unique<engine::NullAudioDevice>();
        sound = device.get();
        test->addService(std::make_unique<engine::AudioService>(test.engine(), std::move(device)));
        engine::ComponentRegistry& registry = test->components();
        engine::registerRenderComponents(registry);
        engine::registerLightComponents(registry);
        engine::registerAnimationComponents(registry);
        engine::registerAudioComponents(registry);
        engine::registerPhysicsComponents(registry);
        engine::registerControllerComponents(registry);
        engine::registerNavigationComponents(registry);
        level::registerLevelComponents(registry);
        player::registerPlayerComponents(registry);
        enemy::registerEnemyComponents(registry);
        registerGameFlowComponents(registry);
        // The main menu's screens and its settings screen; the levels' messages.
        registerShellComponents(registry);
        engine::registerSettingsComponents(registry);
        player::registerHudComponents(registry);
    }

    /// The game's own scene list (the repository's).
    void useGameSceneList() {
        auto list = engine::SceneList::read(test->assets());
        ASSERT_TRUE(list) << list.error();
        test->scenes().setList(list.value());
    }

    /// Loads a scene of `objects` (the JSON text of the list) outside the scene list.
    void load(std::string_view objects) {
        const auto loaded = test.loadSceneText("{\"objects\": [" + std::string(objects) + "]}");
        ASSERT_TRUE(loaded) << loaded.error();
    }

    /// The object at `path` ("HUD/Money"; its first step a name anywhere in the scene).
    engine::ObjectRef at(std::string_view path) {
        std::size_t slash = path.find('/');
        engine::ObjectRef object = test->findObject(path.substr(0, slash));
        while (slash != std::string_view::npos && !object.empty()) {
            const std::size_t from = slash + 1;
            slash = path.find('/', from);
            object = object->findChild(path.substr(
                from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        }
        if (object.empty())
            throw std::runtime_error("no object " + std::string(path));
        return object;
    }
    template <typename C>
    C& find(std::string_view path) {
        return at(path)->findComponent<C>().get();
    }
    bool active(std::string_view path) { return at(path)->activeInHierarchy(); }

    engine::PreferenceStore& store() { return test->preferences(); }
    std::int32_t stored(const char* key) { return store().getInt(key, -999); }

    /// Frames of exactly one fixed physics step each.
    void steps(int count = 1) { test.runFrames(count, engine::FrameClock::kFixedStep); }
    void runSeconds(float seconds) {
        steps(static_cast<int>(std::lround(seconds / engine::FrameClock::kFixedStep)));
    }

    void holdKey(engine::Key key, bool down) {
        engine::InputService& input = test->service<engine::InputService>();
        if (down)
            input.queue(engine::KeyDownEvent{key});
        else
            input.queue(engine::KeyUpEvent{key});
    }

    /// How many voices whose clip name holds `fragment` have started.
    std::size_t soundsStarted(const std::string& fragment) const {
        std::size_t count = 0;
        for (const auto& start : sound->starts())
            count += start.clipName.find(fragment) != std::string::npos ? 1u : 0u;
        return count;
    }

    engine::TestEngine test{{.inputServices = true}};
    engine::NullAudioDevice* sound = nullptr;  ///< owned by the audio service
};

}  // namespace game::testing
