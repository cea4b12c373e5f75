/*
 * Checks the SettingsService against a real settings file, a recording audio device and cameras in
 * a test engine. The fixture sets up sound at once but creates the service only on the first call
 * of settings(), so a test can prepare the file or the scene beforehand. The tests cover clamping,
 * survival of a cleared game store and a second opening, odd values in the file, the effect on
 * sound and camera, and when listeners are called. The last test uses an engine without the
 * service.
 */
#include "platform/settings/settings_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_device.h"
#include "platform/render/camera.h"
#include "platform/testing/test_engine.h"

namespace engine {
namespace {

// An engine with a temporary data folder, sound on a recording device, and its settings.
class SettingsTest : public ::testing::Test {
  protected:
    SettingsTest() {
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before the move below hands the device to the AudioService; afterwards this
        // pointer is the tests' only way to read it.
        device_ = device.get();
        test->addService(std::make_unique<AudioService>(test.engine(), std::move(device)));
    }

    // The service reads its file when it is built, so whatever a test wants it to find there must
    // be written before the first call.
    SettingsService& settings() {
        if (settings_ == nullptr)
            settings_ = &addSettingsService(test.engine());
        return *settings_;
    }

    TestEngine test;
    NullAudioDevice* device_ = nullptr;
    SettingsService* settings_ = nullptr;
};

TEST_F(SettingsTest, ValuesAreKeptInTheirRanges) {
    struct Case {
        const char* what;
        std::function<void(SettingsService&)> change;
        std::function<float(const PlayerSettings&)> read;
        float expected;
    };
    const auto sensitivity = [](const PlayerSettings& s) { return s.mouseSensitivity; };
    const auto fov = [](const PlayerSettings& s) { return s.fieldOfView; };
    const auto volume = [](const PlayerSettings& s) { return s.masterVolume; };
    const float nan = std::nanf("");
    // The cases share one service and run in order. Each NaN case follows one that left the value
    // at its upper limit, so 1 and 60 show that NaN gives the default and does not keep the
    // previous value.
    const Case cases[] = {
        {"sensitivity inside", [](auto& s) { s.setMouseSensitivity(2.5f); }, sensitivity, 2.5f},
        {"sensitivity 0", [](auto& s) { s.setMouseSensitivity(0.0f); }, sensitivity, 0.1f},
        {"sensitivity huge", [](auto& s) { s.setMouseSensitivity(1e9f); }, sensitivity, 10.0f},
        {"sensitivity NaN", [&](auto& s) { s.setMouseSensitivity(nan); }, sensitivity, 1.0f},
        {"fov narrow", [](auto& s) { s.setFieldOfView(5.0f); }, fov, 40.0f},
        {"fov wide", [](auto& s) { s.setFieldOfView(170.0f); }, fov, 100.0f},
        {"fov NaN", [&](auto& s) { s.setFieldOfView(nan); }, fov, 60.0f},
        {"volume inside", [](auto& s) { s.setMasterVolume(0.4f); }, volume, 0.4f},
        {"volume negative", [](auto& s) { s.setMasterVolume(-2.0f); }, volume, 0.0f},
        {"volume loud", [](auto& s) { s.setMasterVolume(3.0f); }, volume, 1.0f},
    };
    for (const Case& c : cases) {
        c.change(settings());
        EXPECT_EQ(c.read(settings().current()), c.expected) << c.what;
    }
}

TEST_F(SettingsTest, SettingsOutliveTheGameDeletingAllItsKeysAndARestart) {
    // Every value set here differs from its default, so a setting that was not stored would show
    // up below.
    settings().setMouseSensitivity(3.0f);
    settings().setInvertLook(true);
    settings().setFieldOfView(75.0f);
    settings().setMasterVolume(0.5f);
    settings().setFullscreen(true);
    // Stands for the game's own data, which lives in a different store from the settings.
    test->preferences().setInt("MoneyAmount", 40);
    test->preferences().deleteAll();  // a new game

    EXPECT_TRUE(test->preferences().entries().empty());
    EXPECT_TRUE(std::filesystem::exists(test->config().dataDirectory / kSettingsFileName));
    // Opened while the first service still exists: each setter has already written its value, so
    // nothing waits for a shutdown.
    const SettingsService reopened(test.engine());
    const PlayerSettings kept = reopened.current();
    EXPECT_EQ(kept.mouseSensitivity, 3.0f);
    EXPECT_TRUE(kept.invertLook);
    EXPECT_EQ(kept.fieldOfView, 75.0f);
    EXPECT_EQ(kept.masterVolume, 0.5f);
    EXPECT_TRUE(kept.fullscreen);
}

TEST_F(SettingsTest, ValuesOutOfRangeInTheFileAreBroughtIntoRange) {
    {
        // The block closes this store before settings() opens the same file for the first time.
        auto file = PreferenceStore::open(test->config().dataDirectory / kSettingsFileName);
        file.store.setFloat("FieldOfView", 500.0f);
        file.store.setFloat("MasterVolume", -3.0f);
        file.store.setInt("InvertLook", 7);
        file.store.setInt("MouseSensitivity", 2);  // an integer where a float belongs
    }
    const PlayerSettings read = settings().current();
    EXPECT_EQ(read.fieldOfView, 100.0f);
    EXPECT_EQ(read.masterVolume, 0.0f);
    EXPECT_TRUE(read.invertLook);
    // The stored integer 2 is not converted: reading it as a float gives the default of 1.
    EXPECT_EQ(read.mouseSensitivity, 1.0f);
}

TEST_F(SettingsTest, ChangesApplyAtOnceToSoundAndTheMainCamera) {
    ObjectRef head = test.createObject("Head");
    Ref<Camera> view = test.add<Camera>(head);
    view->drawOrder = 1;
    settings().setMasterVolume(0.25f);
    settings().setFieldOfView(80.0f);
    // No frame has run yet, so these two values come from the setters themselves.
    EXPECT_EQ(device_->masterGain(), 0.25f);
    EXPECT_EQ(view->fieldOfView, 80.0f);

    // The climb camera takes over; the player's field of view goes with the view.
    ObjectRef climb = test.createObject("ParkourCam");
    Ref<Camera> climbView = test.add<Camera>(climb);
    climbView->drawOrder = 2;
    // No setting changes after the second camera arrives, so its 80 degrees can only come from the
    // service's poll during this frame.
    test.runFrames(1);
    EXPECT_EQ(climbView->fieldOfView, 80.0f);
}

TEST_F(SettingsTest, ListenersHearRealChangesOnly) {
    std::vector<PlayerSettings> heard;
    settings().addChangeListener([&](const PlayerSettings& now) { heard.push_back(now); });
    settings().setFullscreen(true);
    // Equal to the current value, so it is not a change and nobody is told.
    settings().setFullscreen(true);
    // Clamped to 1, which the volume already is, so this too stays silent.
    settings().setMasterVolume(5.0f);  // already at the top
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].fullscreen);
    settings().restoreDefaults();
    // Restoring replaces all settings in one change, so the listener is called once and not once
    // per setting.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], PlayerSettings{});
}

// A plain TEST without the fixture, because no settings service may be added to this engine.
TEST(PlayerSettingsOf, AnEngineWithoutTheServiceGivesTheDefaults) {
    TestEngine test;
    EXPECT_EQ(playerSettingsOf(test.engine()), PlayerSettings{});
}

}  // namespace
}  // namespace engine
