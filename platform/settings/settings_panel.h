#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/input/key.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace engine {

/// The working part of a settings screen, so that a menu scene needs no code of its own: its
/// sliders show the player's mouse sensitivity, field of view and volumes and change them
/// while dragged; buttons call its operations to toggle invert look, fullscreen and captions
/// and to restore the defaults; its labels show each value. Every slider and label is
/// optional.
///
/// Under `keyList` it lays out one row per action the InputService lists: the action's name,
/// and a button with its key; a click on the button waits for the next key or mouse button
/// the player presses (Escape gives up) and chooses it for the action. A key that another
/// action uses too is shown in the warning colour with the other actions' names: sharing is
/// allowed, as the game's usual keys share E, Q and C.
///
/// The sensitivity slider runs on a logarithmic scale, 0.1 at its left end, 1 in the middle
/// and 10 at its right end, so that small values can be set as finely as large ones; the
/// others are linear over their ranges (see PlayerSettings).
///
/// Scene fields: "sensitivitySlider", "fieldOfViewSlider", "volumeSlider",
/// "effectsVolumeSlider", "musicVolumeSlider" (objects with a UiSlider), "sensitivityLabel",
/// "fieldOfViewLabel", "volumeLabel", "effectsVolumeLabel", "musicVolumeLabel",
/// "invertLookLabel", "fullscreenLabel", "captionsLabel" (objects with a UiLabel), "keyList"
/// (the object under which the key rows go, laid out top down, "keyRowHeight" reference pixels
/// each, default 30). Operations by name: "ToggleInvertLook", "ToggleFullscreen",
/// "ToggleCaptions", "RestoreDefaults", "ChooseKey" (the action's place in the list). Runs
/// while the game is paused. Needs the engine's SettingsService.
class SettingsPanel : public Component {
  public:
    /// What a key row says while it waits for the player's key.
    static constexpr const char* kWaitingText = "press a key...";
    /// The colour of a key that another action shares.
    static constexpr Color kConflictColor{1.0f, 0.7f, 0.25f, 1.0f};

    Ref<UiSlider> sensitivitySlider;
    Ref<UiSlider> fieldOfViewSlider;
    Ref<UiSlider> volumeSlider;
    Ref<UiSlider> effectsVolumeSlider;
    Ref<UiSlider> musicVolumeSlider;
    Ref<UiLabel> sensitivityLabel;    ///< e.g. "1.00"
    Ref<UiLabel> fieldOfViewLabel;    ///< degrees, e.g. "60"
    Ref<UiLabel> volumeLabel;         ///< e.g. "80%"
    Ref<UiLabel> effectsVolumeLabel;  ///< e.g. "80%"
    Ref<UiLabel> musicVolumeLabel;    ///< e.g. "80%"
    Ref<UiLabel> invertLookLabel;     ///< "On" or "Off"
    Ref<UiLabel> fullscreenLabel;     ///< "On" or "Off"
    Ref<UiLabel> captionsLabel;       ///< "On" or "Off"
    ObjectRef keyList;
    float keyRowHeight = 30.0f;  ///< unit: reference pixels

    void ToggleInvertLook();
    void ToggleFullscreen();
    void ToggleCaptions();
    void RestoreDefaults();
    /// Waits for the key of the action at `index` in the InputService's list.
    void ChooseKey(std::int32_t index);

    /// Whether a key row waits for the player's key.
    bool waitingForKey() const { return waiting_.has_value(); }

    void onStart() override;
    /// Takes what the player dragged or the key the player pressed, then shows the settings
    /// as they now are.
    void onFrame() override;
    void onDeactivated() override { waiting_.reset(); }

    static void describe(TypeBuilder<SettingsPanel>& type) {
        type.field("sensitivitySlider", &SettingsPanel::sensitivitySlider)
            .field("fieldOfViewSlider", &SettingsPanel::fieldOfViewSlider)
            .field("volumeSlider", &SettingsPanel::volumeSlider)
            .field("effectsVolumeSlider", &SettingsPanel::effectsVolumeSlider)
            .field("musicVolumeSlider", &SettingsPanel::musicVolumeSlider)
            .field("sensitivityLabel", &SettingsPanel::sensitivityLabel)
            .field("fieldOfViewLabel", &SettingsPanel::fieldOfViewLabel)
            .field("volumeLabel", &SettingsPanel::volumeLabel)
            .field("effectsVolumeLabel", &SettingsPanel::effectsVolumeLabel)
            .field("musicVolumeLabel", &SettingsPanel::musicVolumeLabel)
            .field("invertLookLabel", &SettingsPanel::invertLookLabel)
            .field("fullscreenLabel", &SettingsPanel::fullscreenLabel)
            .field("captionsLabel", &SettingsPanel::captionsLabel)
            .field("keyList", &SettingsPanel::keyList)
            .field("keyRowHeight", &SettingsPanel::keyRowHeight)
            .operation("ToggleInvertLook", &SettingsPanel::ToggleInvertLook)
            .operation("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
            .operation("ToggleCaptions", &SettingsPanel::ToggleCaptions)
            .operation("RestoreDefaults", &SettingsPanel::RestoreDefaults)
            .operation("ChooseKey", &SettingsPanel::ChooseKey)
            .runsWhilePaused();
    }

  private:
    struct Waiting {
        std::size_t action;
        std::uint64_t sinceFrame;  ///< keys count from the frame after the click
    };

    /// Puts the current settings on the sliders and labels, and remembers what it put there.
    void show();
    /// Makes the rows under keyList, one per action.
    void buildKeyRows();
    /// The key pressed this frame, if any (the lowest code when several went down).
    std::optional<Key> pressedKey() const;

    float shownSensitivity_ = 0.0f;  ///< slider positions, 0 to 1
    float shownFieldOfView_ = 0.0f;
    float shownVolume_ = 0.0f;
    float shownEffectsVolume_ = 0.0f;
    float shownMusicVolume_ = 0.0f;
    std::vector<Ref<UiLabel>> keyLabels_;  ///< one per action, on its row's button
    std::optional<Waiting> waiting_;
};

/// Registers "SettingsPanel".
void registerSettingsComponents(ComponentRegistry& registry);

}  // namespace engine
