#include "platform/settings/settings_panel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/settings/settings_service.h"

namespace engine {
namespace {

// Slider positions (0 to 1) and the values they stand for.
float sensitivityAt(float position) {
    return std::pow(10.0f, 2.0f * position - 1.0f);
}
float positionOfSensitivity(float sensitivity) {
    return (std::log10(sensitivity) + 1.0f) / 2.0f;
}
float fieldOfViewAt(float position) {
    return PlayerSettings::kMinFieldOfView +
           position * (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView);
}
float positionOfFieldOfView(float degrees) {
    return (degrees - PlayerSettings::kMinFieldOfView) /
           (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView);
}

std::string withDecimals(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

void write(const Ref<UiLabel>& label, const std::string& text) {
    if (label.alive())
        label->text = text;
}

/// Whether the player moved `slider` away from where the panel put it.
bool dragged(const Ref<UiSlider>& slider, float shown) {
    return slider.alive() && slider->value() != shown;
}

}  // namespace

void SettingsPanel::ToggleInvertLook() {
    auto& settings = engine().service<SettingsService>();
    settings.setInvertLook(!settings.current().invertLook);
    show();
}

void SettingsPanel::ToggleFullscreen() {
    auto& settings = engine().service<SettingsService>();
    settings.setFullscreen(!settings.current().fullscreen);
    show();
}

void SettingsPanel::RestoreDefaults() {
    engine().service<SettingsService>().restoreDefaults();
    show();
}

void SettingsPanel::onFrame() {
    auto& settings = engine().service<SettingsService>();
    if (dragged(sensitivitySlider, shownSensitivity_))
        settings.setMouseSensitivity(sensitivityAt(sensitivitySlider->value()));
    if (dragged(fieldOfViewSlider, shownFieldOfView_))
        settings.setFieldOfView(fieldOfViewAt(fieldOfViewSlider->value()));
    if (dragged(volumeSlider, shownVolume_))
        settings.setMasterVolume(volumeSlider->value());
    show();
}

void SettingsPanel::show() {
    const PlayerSettings now = engine().service<SettingsService>().current();
    const auto place = [](const Ref<UiSlider>& slider, float position, float& shown) {
        if (!slider.alive())
            return;
        slider->setValue(position);
        shown = slider->value();
    };
    place(sensitivitySlider, positionOfSensitivity(now.mouseSensitivity), shownSensitivity_);
    place(fieldOfViewSlider, positionOfFieldOfView(now.fieldOfView), shownFieldOfView_);
    place(volumeSlider, now.masterVolume, shownVolume_);
    write(sensitivityLabel, withDecimals(now.mouseSensitivity, 2));
    write(fieldOfViewLabel, withDecimals(now.fieldOfView, 0));
    write(volumeLabel, withDecimals(now.masterVolume * 100.0f, 0) + "%");
    write(invertLookLabel, now.invertLook ? "On" : "Off");
    write(fullscreenLabel, now.fullscreen ? "On" : "Off");
}

void registerSettingsComponents(ComponentRegistry& registry) {
    registry.add<SettingsPanel>("SettingsPanel");
}

}  // namespace engine
