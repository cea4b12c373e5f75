#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace engine {

/// The working part of a settings screen, so that a menu scene needs no code of its own: its
/// sliders show the player's mouse sensitivity, field of view and master volume and change
/// them while dragged; buttons call its operations to toggle invert look and fullscreen and to
/// restore the defaults; its labels show each value. Every slider and label is optional.
///
/// The sensitivity slider runs on a logarithmic scale, 0.1 at its left end, 1 in the middle
/// and 10 at its right end, so that small values can be set as finely as large ones; the
/// others are linear over their ranges (see PlayerSettings).
///
/// Scene fields: "sensitivitySlider", "fieldOfViewSlider", "volumeSlider" (objects with a
/// UiSlider), "sensitivityLabel", "fieldOfViewLabel", "volumeLabel", "invertLookLabel",
/// "fullscreenLabel" (objects with a UiLabel). Operations by name: "ToggleInvertLook",
/// "ToggleFullscreen", "RestoreDefaults". Needs the engine's SettingsService.
class SettingsPanel : public Component {
  public:
    Ref<UiSlider> sensitivitySlider;
    Ref<UiSlider> fieldOfViewSlider;
    Ref<UiSlider> volumeSlider;
    Ref<UiLabel> sensitivityLabel;  ///< e.g. "1.00"
    Ref<UiLabel> fieldOfViewLabel;  ///< degrees, e.g. "60"
    Ref<UiLabel> volumeLabel;       ///< e.g. "80%"
    Ref<UiLabel> invertLookLabel;   ///< "On" or "Off"
    Ref<UiLabel> fullscreenLabel;   ///< "On" or "Off"

    void ToggleInvertLook();
    void ToggleFullscreen();
    void RestoreDefaults();

    void onStart() override { show(); }
    /// Takes what the player dragged, then shows the settings as they now are.
    void onFrame() override;

    static void describe(TypeBuilder<SettingsPanel>& type) {
        type.field("sensitivitySlider", &SettingsPanel::sensitivitySlider)
            .field("fieldOfViewSlider", &SettingsPanel::fieldOfViewSlider)
            .field("volumeSlider", &SettingsPanel::volumeSlider)
            .field("sensitivityLabel", &SettingsPanel::sensitivityLabel)
            .field("fieldOfViewLabel", &SettingsPanel::fieldOfViewLabel)
            .field("volumeLabel", &SettingsPanel::volumeLabel)
            .field("invertLookLabel", &SettingsPanel::invertLookLabel)
            .field("fullscreenLabel", &SettingsPanel::fullscreenLabel)
            .operation("ToggleInvertLook", &SettingsPanel::ToggleInvertLook)
            .operation("ToggleFullscreen", &SettingsPanel::ToggleFullscreen)
            .operation("RestoreDefaults", &SettingsPanel::RestoreDefaults);
    }

  private:
    /// Puts the current settings on the sliders and labels, and remembers what it put there.
    void show();

    float shownSensitivity_ = 0.0f;  ///< slider positions, 0 to 1
    float shownFieldOfView_ = 0.0f;
    float shownVolume_ = 0.0f;
};

/// Registers "SettingsPanel".
void registerSettingsComponents(ComponentRegistry& registry);

}  // namespace engine
