#include "platform/settings/settings_panel.h"

#include <gtest/gtest.h>

#include "platform/settings/settings_service.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/ui_components.h"

namespace engine {
namespace {

// A settings menu as a scene file: three sliders, five labels and the panel.
class SettingsPanelTest : public ::testing::Test {
  protected:
    SettingsPanelTest() {
        registerUiComponents(test->components());
        registerSettingsComponents(test->components());
        settings = &addSettingsService(test.engine());
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Sensitivity", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "View", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Volume", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Invert", "components": [{"type": "UiLabel"}]},
            {"name": "Screen", "components": [{"type": "UiLabel"}]},
            {"name": "Menu", "components": [{"type": "SettingsPanel", "fields": {
                "sensitivitySlider": "Sensitivity", "sensitivityLabel": "Sensitivity",
                "fieldOfViewSlider": "View", "fieldOfViewLabel": "View",
                "volumeSlider": "Volume", "volumeLabel": "Volume",
                "invertLookLabel": "Invert", "fullscreenLabel": "Screen"}}]}
        ]})");
        EXPECT_TRUE(loaded) << loaded.error();
        test.runFrames(1);
    }

    UiSlider& slider(const char* name) {
        return *test->findObject(name)->findComponent<UiSlider>();
    }
    std::string label(const char* name) {
        return test->findObject(name)->findComponent<UiLabel>()->text;
    }
    SettingsPanel& panel() { return *test->findObject("Menu")->findComponent<SettingsPanel>(); }

    TestEngine test;
    SettingsService* settings = nullptr;
};

TEST_F(SettingsPanelTest, ShowsTheSettingsOnItsSlidersAndLabels) {
    EXPECT_FLOAT_EQ(slider("Sensitivity").value(), 0.5f) << "1 sits in the middle";
    EXPECT_FLOAT_EQ(slider("View").value(), 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(slider("Volume").value(), 1.0f);
    EXPECT_EQ(label("Sensitivity"), "1.00");
    EXPECT_EQ(label("View"), "60");
    EXPECT_EQ(label("Volume"), "100%");
    EXPECT_EQ(label("Invert"), "Off");
    EXPECT_EQ(label("Screen"), "Off");

    // A change made elsewhere moves the slider without counting as the player's drag.
    settings->setFieldOfView(80.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(slider("View").value(), 40.0f / 60.0f);
    EXPECT_EQ(settings->current().fieldOfView, 80.0f);
}

TEST_F(SettingsPanelTest, DraggedSlidersChangeTheSettings) {
    slider("Sensitivity").setValue(1.0f);
    slider("View").setValue(0.5f);
    slider("Volume").setValue(0.25f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(settings->current().mouseSensitivity, 10.0f);
    EXPECT_FLOAT_EQ(settings->current().fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(settings->current().masterVolume, 0.25f);
    EXPECT_EQ(label("Sensitivity"), "10.00");
    EXPECT_EQ(label("Volume"), "25%");
    slider("Sensitivity").setValue(0.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(settings->current().mouseSensitivity, 0.1f);
}

TEST_F(SettingsPanelTest, ButtonsToggleAndRestoreByOperationName) {
    ASSERT_TRUE(test->callOperation(panel(), "ToggleInvertLook"));
    ASSERT_TRUE(test->callOperation(panel(), "ToggleFullscreen"));
    EXPECT_TRUE(settings->current().invertLook);
    EXPECT_TRUE(settings->current().fullscreen);
    EXPECT_EQ(label("Invert"), "On");
    slider("Volume").setValue(0.5f);
    test.runFrames(1);

    ASSERT_TRUE(test->callOperation(panel(), "RestoreDefaults"));
    EXPECT_EQ(settings->current(), PlayerSettings{});
    EXPECT_FLOAT_EQ(slider("Volume").value(), 1.0f);
    EXPECT_EQ(label("Screen"), "Off");
}

}  // namespace
}  // namespace engine
