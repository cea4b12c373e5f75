/*
 * Drives a SettingsPanel the way a menu scene would, with real input, interface and settings
 * services in a test engine. The fixture lists three key actions, adds the settings service and
 * loads a scene whose panel is wired to sliders, labels and a key list. The tests then move
 * sliders, call operations by name, click a key row or press keys, and compare the labels and rows
 * with what the SettingsService holds. Slider moves and key presses are only picked up by the
 * panel's next frame, so a frame is run after them before anything is checked.
 */
#include "platform/settings/settings_panel.h"

#include <gtest/gtest.h>

#include "platform/input/input_service.h"
#include "platform/input/key_field.h"
#include "platform/settings/settings_service.h"
#include "platform/testing/test_engine.h"
#include "platform/ui/interface_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_service.h"

namespace engine {
namespace {

/// A player's component with two key fields, one of them played by an action.
struct Crouch : Component {
    // The scene below sets this to K, so three cases can be told apart: K from the scene, C as the
    // action's usual key, and whatever the player chooses.
    Key crouchkey = Key::C;
    // Belongs to no action, so it has to stay X whatever is chosen for crouching.
    Key otherKey = Key::X;
    static void describe(TypeBuilder<Crouch>& type) {
        type.field("crouchkey", &Crouch::crouchkey).field("otherKey", &Crouch::otherKey);
    }
};

// A settings menu as a scene file: five sliders, eight labels, a list for the keys and the
// panel; the game lists three actions, two of them on one key.
class SettingsPanelTest : public ::testing::Test {
  protected:
    // The order matters: component types are registered before the scene that names them is
    // loaded, and the actions are listed before the settings service is added, since its
    // constructor reads stored keys for listed actions only.
    SettingsPanelTest() {
        registerUiComponents(test->components());
        registerSettingsComponents(test->components());
        test.registerType<Crouch>("Crouch");
        test->addService(std::make_unique<UiService>(test.engine()));
        // At the reference size the rows' reference pixels can be compared directly with the
        // rectangles that the UiService reports.
        test->setScreenSize(kReferenceScreen);
        KeyBindings& bindings = test->service<InputService>().bindings();
        // Only this action names a component field, so only Crouch.crouchkey follows its choice.
        // The order of the three calls gives the indices that ChooseKey takes: 0, 1 and 2.
        bindings.addAction({"Crouch", Key::C, {{"Crouch", "crouchkey"}}});
        bindings.addAction({"Grow more", Key::C, {}});
        bindings.addAction({"Climb", Key::E, {}});
        settings = &addSettingsService(test.engine());
        load();
    }

    // Called again by a test to stand for the next scene. It returns void because ASSERT_TRUE
    // needs that; a failed load leaves this function but does not by itself end a test whose
    // fixture constructor called it.
    void load() {
        // Slider and label sit on one object, so the same object name serves both panel fields,
        // each finding the component of its own type.
        const auto loaded = test.loadSceneText(R"({"objects": [
            {"name": "Sensitivity", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "View", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Volume", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Effects", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Music", "components": [{"type": "UiSlider"}, {"type": "UiLabel"}]},
            {"name": "Invert", "components": [{"type": "UiLabel"}]},
            {"name": "Screen", "components": [{"type": "UiLabel"}]},
            {"name": "Captions", "components": [{"type": "UiLabel"}]},
            {"name": "Keys", "components": [{"type": "ScreenRect", "fields": {
                "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100],
                "offsetMax": [500, 400]}}]},
            {"name": "Player", "components": [{"type": "Crouch", "fields": {"crouchkey": "K"}}]},
            {"name": "Menu", "components": [{"type": "SettingsPanel", "fields": {
                "sensitivitySlider": "Sensitivity", "sensitivityLabel": "Sensitivity",
                "fieldOfViewSlider": "View", "fieldOfViewLabel": "View",
                "volumeSlider": "Volume", "volumeLabel": "Volume",
                "effectsVolumeSlider": "Effects", "effectsVolumeLabel": "Effects",
                "musicVolumeSlider": "Music", "musicVolumeLabel": "Music",
                "invertLookLabel": "Invert", "fullscreenLabel": "Screen",
                "captionsLabel": "Captions", "keyList": "Keys"}}]}
        ]})");
        ASSERT_TRUE(loaded) << loaded.error();
        // The panel starts and fills its labels and key rows in this frame, so the tests can read
        // them at once.
        test.runFrames(1);
    }

    // Down and up are queued for the same frame: the panel has to notice even a key that is
    // already released when the frame ends, and no key stays held for the next step.
    void press(Key key) {
        test->service<InputService>().queue(KeyDownEvent{key});
        test->service<InputService>().queue(KeyUpEvent{key});
        test.runFrames(1);
    }
    // The panel names a row's button after its action, for example "Key Climb Button"; the label
    // with the action's name is on "Key Climb".
    std::string keyRow(const std::string& action) {
        return test->findObject("Key " + action + " Button")->findComponent<UiLabel>()->text;
    }
    // Finds the player anew on each call, so it still works after load() has brought in another
    // scene.
    Key crouchKey() { return test->findObject("Player")->findComponent<Crouch>()->crouchkey; }

    UiSlider& slider(const char* name) {
        return *test->findObject(name)->findComponent<UiSlider>();
    }
    std::string label(const char* name) {
        return test->findObject(name)->findComponent<UiLabel>()->text;
    }
    SettingsPanel& panel() { return *test->findObject("Menu")->findComponent<SettingsPanel>(); }

    TestEngine test{TestEngineOptions{.inputServices = true}};
    // Not owned: the service belongs to the engine in `test`.
    SettingsService* settings = nullptr;
};

TEST_F(SettingsPanelTest, ShowsTheSettingsOnItsSlidersAndLabels) {
    EXPECT_FLOAT_EQ(slider("Sensitivity").value(), 0.5f) << "1 sits in the middle";
    // The range runs from 40 to 100 degrees, so the default of 60 sits at (60 - 40) / (100 - 40).
    EXPECT_FLOAT_EQ(slider("View").value(), 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(slider("Volume").value(), 1.0f);
    EXPECT_EQ(label("Sensitivity"), "1.00");
    EXPECT_EQ(label("View"), "60");
    EXPECT_EQ(label("Volume"), "100%");
    EXPECT_EQ(label("Invert"), "Off");
    EXPECT_EQ(label("Screen"), "Off");
    EXPECT_EQ(label("Effects"), "100%");
    EXPECT_EQ(label("Captions"), "On") << "captions are on unless the player turns them off";

    // A change made elsewhere moves the slider without counting as the player's drag.
    settings->setFieldOfView(80.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(slider("View").value(), 40.0f / 60.0f);
    // Compared exactly: if the panel had taken the slider's move for a drag, the value would have
    // gone through the slider position and back.
    EXPECT_EQ(settings->current().fieldOfView, 80.0f);
}

TEST_F(SettingsPanelTest, DraggedSlidersChangeTheSettings) {
    // Setting the value stands for a drag: at the next frame the panel sees that the slider is no
    // longer where it put it.
    slider("Sensitivity").setValue(1.0f);
    slider("View").setValue(0.5f);
    slider("Volume").setValue(0.25f);
    slider("Effects").setValue(0.5f);
    slider("Music").setValue(0.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(settings->current().effectsVolume, 0.5f);
    EXPECT_FLOAT_EQ(settings->current().musicVolume, 0.0f);
    EXPECT_EQ(label("Music"), "0%");
    EXPECT_FLOAT_EQ(settings->current().mouseSensitivity, 10.0f);
    // Halfway along the range: 40 + 0.5 * 60 = 70.
    EXPECT_FLOAT_EQ(settings->current().fieldOfView, 70.0f);
    EXPECT_FLOAT_EQ(settings->current().masterVolume, 0.25f);
    EXPECT_EQ(label("Sensitivity"), "10.00");
    EXPECT_EQ(label("Volume"), "25%");
    // The left end of the logarithmic scale is 0.1, not 0, so the mouse never stops turning the
    // view.
    slider("Sensitivity").setValue(0.0f);
    test.runFrames(1);
    EXPECT_FLOAT_EQ(settings->current().mouseSensitivity, 0.1f);
}

TEST_F(SettingsPanelTest, ButtonsToggleAndRestoreByOperationName) {
    ASSERT_TRUE(test->callOperation(panel(), "ToggleInvertLook"));
    ASSERT_TRUE(test->callOperation(panel(), "ToggleFullscreen"));
    ASSERT_TRUE(test->callOperation(panel(), "ToggleCaptions"));
    // Captions start on, so one toggle turns them off, while the other two switches start off and
    // go on. No frame is run before the checks: an operation updates the labels itself.
    EXPECT_FALSE(settings->current().captions);
    EXPECT_EQ(label("Captions"), "Off");
    EXPECT_TRUE(settings->current().invertLook);
    EXPECT_TRUE(settings->current().fullscreen);
    EXPECT_EQ(label("Invert"), "On");
    // Moves the volume off its default, so that restoring has a slider to put back.
    slider("Volume").setValue(0.5f);
    test.runFrames(1);

    ASSERT_TRUE(test->callOperation(panel(), "RestoreDefaults"));
    EXPECT_EQ(settings->current(), PlayerSettings{});
    EXPECT_FLOAT_EQ(slider("Volume").value(), 1.0f);
    EXPECT_EQ(label("Screen"), "Off");
}

TEST_F(SettingsPanelTest, KeyRowsShowEachActionsKeyAndMarkSharedKeys) {
    // Three actions with two objects each.
    EXPECT_EQ(test->findObject("Keys")->childCount(), 6u) << "a name and a button per action";
    EXPECT_EQ(test->findObject("Key Crouch")->findComponent<UiLabel>()->text, "Crouch");
    // A row names the other actions on its key, not its own, so the two rows that share C point at
    // each other.
    EXPECT_EQ(keyRow("Crouch"), "C  (also Grow more)");
    EXPECT_EQ(keyRow("Grow more"), "C  (also Crouch)");
    EXPECT_EQ(keyRow("Climb"), "E");
    const auto& climb = *test->findObject("Key Climb Button")->findComponent<UiLabel>();
    const auto& crouch = *test->findObject("Key Crouch Button")->findComponent<UiLabel>();
    EXPECT_EQ(climb.color, Color::white());
    EXPECT_EQ(crouch.color, SettingsPanel::kConflictColor);
    // Rows go down the list, each within it: the third row starts two rows lower.
    UiService& ui = test->service<UiService>();
    // Climb is the third action: two rows of the default 30 reference pixels make 60.
    EXPECT_EQ(ui.rectOf(*test->findObject("Key Climb")).min,
              (ui.rectOf(*test->findObject("Key Crouch")).min + Vec2{0.0f, 60.0f}));
}

TEST_F(SettingsPanelTest, AClickOnAKeyRowTakesTheNextKeyForItsActionEverywhere) {
    EXPECT_EQ(crouchKey(), Key::K) << "without a choice the scene's key holds";
    ASSERT_TRUE(test->service<UiService>().clickObject("Key Crouch Button"));
    // Keys count only from the frame after the click, so one frame has to pass before the key is
    // pressed.
    test.runFrames(1);
    EXPECT_TRUE(panel().waitingForKey());
    EXPECT_EQ(keyRow("Crouch"), SettingsPanel::kWaitingText);

    press(Key::Z);
    EXPECT_FALSE(panel().waitingForKey());
    EXPECT_EQ(keyRow("Crouch"), "Z");
    // Crouch moving to Z also changes this row, because the sharing is worked out over all actions
    // and not just for the chosen one.
    EXPECT_EQ(keyRow("Grow more"), "C") << "no longer shared";
    EXPECT_EQ(crouchKey(), Key::Z) << "the running scene's crouch takes it at once";
    EXPECT_EQ(test->findObject("Player")->findComponent<Crouch>()->otherKey, Key::X);

    // Escape gives up without choosing.
    ASSERT_TRUE(test->callOperation(panel(), "ChooseKey", std::int32_t{2}));
    test.runFrames(1);
    press(Key::Escape);
    EXPECT_EQ(keyRow("Climb"), "E");

    // The choice outlives the game's clear-all and a restart; the next scene starts with it.
    test->preferences().deleteAll();
    // A second service on the same engine reads the settings file anew and hands the stored
    // choices to the same bindings.
    const SettingsService reopened(test.engine());
    EXPECT_EQ(test->service<InputService>().bindings().chosen("Crouch"), Key::Z);
    load();
    // The scene text still says K; the player's choice wins over it.
    EXPECT_EQ(crouchKey(), Key::Z);

    ASSERT_TRUE(test->callOperation(panel(), "RestoreDefaults"));
    // C and not K: restoring chooses the action's usual key explicitly, so the scene's own key
    // does not come back.
    EXPECT_EQ(crouchKey(), Key::C) << "back to the game's usual key";
    EXPECT_EQ(keyRow("Crouch"), "C  (also Grow more)");
}

TEST_F(SettingsPanelTest, AKeyRowRefusesAnActionThatIsNotListed) {
    // The valid indices are 0 to 2, so 3 is the first one past the end. The call fails with one
    // logged error and no row starts to wait.
    EXPECT_FALSE(test->callOperation(panel(), "ChooseKey", std::int32_t{3}));
    EXPECT_EQ(test.errorCount("there is no key action 3"), 1u);
    EXPECT_FALSE(panel().waitingForKey());
}

}  // namespace
}  // namespace engine
