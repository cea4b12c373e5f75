// The player's footsteps over a soft and a hard floor, in the real engine with physics and a
// recording sound device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_emitter.h"
#include "platform/physics/scene/physics_components.h"
#include "platform/physics/scene/physics_service.h"
#include "platform/render/render_components.h"
#include "platform/testing/test_engine.h"
#include "player/footsteps.h"
#include "player/player_components.h"

namespace player {
namespace {

using engine::Vec3;

/// Earth from x -10 to 0, a metal floor from 0 to 10, both solid boxes with their top at
/// height 0; a walker 0.9 above them with footsteps of two soft and two hard clips.
class FootstepScene : public testing::Test {
  protected:
    // The order matters: services and component types must exist, and the asset files be written,
    // before the scene text that names them is loaded. The closing frames let Footsteps start at
    // the walker's position before a test moves it.
    void SetUp() override {
        engine::addPhysicsService(test.engine());
        auto device = std::make_unique<engine::NullAudioDevice>();
        // Keeps a plain pointer to the device before its ownership moves into the audio service;
        // the tests read the recorded starts through it.
        sound = device.get();
        test->addService(std::make_unique<engine::AudioService>(test.engine(), std::move(device)));
        engine::registerPhysicsComponents(test->components());
        engine::registerRenderComponents(test->components());
        engine::registerAudioComponents(test->components());
        registerPlayerComponents(test->components());
        test.writeAsset("textures/earth.png", "");
        test.writeAsset("textures/metal.png", "");
        test.writeAsset("materials/earth.json", R"({"texture": "textures/earth.png"})");
        test.writeAsset("materials/metal.json", R"({"texture": "textures/metal.png"})");
        // The clip names carry "soft" or "hard", which is how the tests tell the kinds of step
        // apart.
        for (const char* clip : {"soft_1", "soft_2", "hard_1", "hard_2"})
            test.writeAsset(std::string("sounds/") + clip + ".wav", wavOfSilence());
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Earth", "position": [-5, -0.5, 0], "scale": [10, 1, 4], "components": [
              {"type": "MeshRenderer", "fields": {"material": "materials/earth.json"}},
              {"type": "BoxVolume", "fields": {"fixedInPlace": true}}]},
            {"name": "Metal", "position": [5, -0.5, 0], "scale": [10, 1, 4], "components": [
              {"type": "MeshRenderer", "fields": {"material": "materials/metal.json"}},
              {"type": "BoxVolume", "fields": {"fixedInPlace": true}}]},
            {"name": "Walker", "layer": 1, "position": [-9, 0.9, 0], "components": [
              {"type": "SoundEmitter"},
              {"type": "Footsteps", "fields": {
                "softSteps": ["sounds/soft_1.wav", "sounds/soft_2.wav"],
                "hardSteps": ["sounds/hard_1.wav", "sounds/hard_2.wav"],
                "hardFloors": ["materials/metal.json"], "stepLength": 1.5}}]}]})");
        ASSERT_TRUE(loaded) << loaded.error();
        walker = test->findObject("Walker");
        steps = walker->findComponent<Footsteps>();
        test.runFrames(2);
    }

    /// A mono 16-bit WAV of a few silent samples.
    static std::string wavOfSilence() {
        const std::string samples(200, '\0');
        // Writes a number as little-endian bytes, lowest first: 36 + 200 = 236 in four bytes
        // becomes EC 00 00 00.
        auto word = [](std::uint32_t v, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
            return out;
        };
        // The sizes must agree with each other: 200 data bytes are 100 samples of 2 bytes, 22050
        // samples a second make 44100 bytes a second, and the first size counts the 36 header
        // bytes after it plus the data.
        return "RIFF" + word(36 + 200, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) +
               word(22050, 4) + word(44100, 4) + word(2, 2) + word(16, 2) + "data" +
               word(200, 4) + samples;
    }

    /// Walks `distance` along x at `speed` units a second.
    void walk(float distance, float speed) {
        // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, since the cast cuts
        // off: 7.6 units at speed 3 take 152 frames of 0.05 units each.
        const int frames = static_cast<int>(distance / speed * 60.0f + 0.5f);
        for (int frame = 0; frame < frames; ++frame) {
            walker->setPosition(walker->position() + Vec3(speed / 60.0f, 0, 0));
            test.runFrames(1);
        }
    }

    // Returns the whole history in starting order, not just the clips since the last call.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& start : sound->starts())
            names.push_back(start.clipName);
        return names;
    }

    // Declared first and so destroyed last, which keeps the engine alive for as long as the
    // pointer and references below it.
    engine::TestEngine test;
    engine::NullAudioDevice* sound = nullptr;
    engine::ObjectRef walker;
    engine::Ref<Footsteps> steps;
};

TEST_F(FootstepScene, StepsComeEveryStepLengthSoftOnEarthAndHardOnMetal) {
    // 7.6 / 1.5 gives 5 full steps with 0.1 left over. The second walk brings the total to 13.6,
    // which gives 9, so steps follow distance and not time even though the speed doubles.
    walk(7.6f, 3.0f);  // on earth from x -9 to -1.4
    EXPECT_EQ(steps->stepsTaken(), 5);
    EXPECT_FALSE(steps->lastStepHard());
    walk(6.0f, 6.0f);  // running on to the metal, x 4.6
    EXPECT_EQ(steps->stepsTaken(), 9);
    EXPECT_TRUE(steps->lastStepHard());

    const std::vector<std::string> names = played();
    ASSERT_EQ(names.size(), 9u);
    // Only the first five and the last are checked for their kind, because the sixth step falls
    // after 9 units, right at x 0 where the two floors meet.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NE(names[i].find("soft"), std::string::npos) << i;
    // With two clips of each kind, never repeating one means that steps on the same floor
    // alternate.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_NE(names[i], names[i - 1]) << "no clip twice in a row, step " << i;
    EXPECT_NE(names.back().find("hard"), std::string::npos);
    EXPECT_EQ(test.errorCount(), 0u) << test.logText();
}

TEST_F(FootstepScene, StandingJumpingOrBeingPutElsewhereMakesNoSteps) {
    test.runFrames(120);
    EXPECT_EQ(steps->stepsTaken(), 0) << "standing still";
    walker->setPosition({-9, 3.0f, 0});  // in the air over the earth
    // Four units would be more than two steps on the ground, so the zero comes from the missing
    // floor and not from too short a walk.
    walk(4.0f, 3.0f);
    EXPECT_EQ(steps->stepsTaken(), 0) << "no floor within reach";
    walker->setPosition({8, 0.9f, 0});  // a respawn across the level
    // The jump from x -5 to 8 is more than eight step lengths, but made in a single frame it must
    // not count as walking.
    test.runFrames(1);
    EXPECT_EQ(steps->stepsTaken(), 0);
}

}  // namespace
}  // namespace player
