/*
 * Links the widgets of a settings screen to the settings service. Each frame it passes on a key
 * press that a row is waiting for and any slider the player moved, then writes the service's
 * current values back to the widgets. The service holds the settings; the panel remembers only
 * where it last put each slider and which action awaits a key. The key rows must be built before
 * they can be shown, and the sliders must be read before show() places them again.
 */
#include "platform/settings/settings_panel.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/settings/settings_service.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/ui_button.h"

namespace engine {
namespace {

// Slider positions (0 to 1) and the values they stand for.
float sensitivityAt(float position) {
    // The scale is logarithmic, so equal steps multiply the speed by equal factors: 0 gives 0.1,
    // 0.5 gives 1 and 1 gives 10. These ends match the sensitivity limits in PlayerSettings and
    // must change with them.
    return std::pow(10.0f, 2.0f * position - 1.0f);
}
float positionOfSensitivity(float sensitivity) {
    // The inverse of sensitivityAt(): 0.1 gives 0 and 1 gives 0.5. The sensitivity must be above
    // zero for the logarithm to exist.
    return (std::log10(sensitivity) + 1.0f) / 2.0f;
}
float fieldOfViewAt(float position) {
    // Linear from 40 to 100 degrees: position 0.5 gives 70, and the default of 60 sits at one
    // third.
    return PlayerSettings::kMinFieldOfView +
           position * (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView);
}
float positionOfFieldOfView(float degrees) {
    return (degrees - PlayerSettings::kMinFieldOfView) /
           (PlayerSettings::kMaxFieldOfView - PlayerSettings::kMinFieldOfView);
}

std::string withDecimals(float value, int decimals) {
    char text[32];
    // snprintf() cuts the text to the buffer and always ends it, so a huge value cannot overrun
    // the array.
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

void write(const Ref<UiLabel>& label, const std::string& text) {
    // A label that is not alive is skipped, so the panel works without it.
    if (label.alive())
        label->text = text;
}

/// A key as the settings screen names it: mouse buttons in words, other keys by their names.
std::string shownName(Key key) {
    switch (key) {
        case Key::Mouse0:
            return "Left mouse";
        case Key::Mouse1:
            return "Right mouse";
        case Key::Mouse2:
            return "Middle mouse";
        default:
            return std::string(keyName(key));
    }
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

std::string percent(float fraction) {
    return withDecimals(fraction * 100.0f, 0) + "%";
}

/// A rectangle spanning its parent's width between `from` and `to` (fractions), a row of
/// `height` reference pixels `top` below the parent's top.
void placeInRow(SceneObject& object, float from, float to, float top, float height) {
    Ref<ScreenRect> rect = object.addComponent<ScreenRect>();
    // Both vertical anchors lie on the parent's top edge, so the height comes from the offsets
    // alone while the width follows the parent.
    rect->anchorMin = {from, 0.0f};
    rect->anchorMax = {to, 0.0f};
    rect->offsetMin = {0.0f, top};
    rect->offsetMax = {0.0f, top + height};
}

/// Whether the player moved `slider` away from where the panel put it.
bool dragged(const Ref<UiSlider>& slider, float shown) {
    // Exact comparison works because show() reads `shown` back from the slider after placing it;
    // any difference is a later move.
    return slider.alive() && slider->value() != shown;
}

}  // namespace

void SettingsPanel::ToggleInvertLook() {
    auto& settings = engine().service<SettingsService>();
    // The new state is derived from the service and not from the label, and show() then updates
    // the label at once.
    settings.setInvertLook(!settings.current().invertLook);
    show();
}

void SettingsPanel::ToggleFullscreen() {
    auto& settings = engine().service<SettingsService>();
    settings.setFullscreen(!settings.current().fullscreen);
    show();
}

void SettingsPanel::ToggleCaptions() {
    auto& settings = engine().service<SettingsService>();
    settings.setCaptions(!settings.current().captions);
    show();
}

void SettingsPanel::RestoreDefaults() {
    // A pending key choice is dropped first, or the next key pressed would change the bindings
    // just restored.
    waiting_.reset();
    engine().service<SettingsService>().restoreDefaults();
    show();
}

void SettingsPanel::ChooseKey(std::int32_t index) {
    const auto& actions = engine().service<InputService>().bindings().actions();
    // The sign is tested before the conversion to an unsigned type. With five actions, 0 to 4
    // pass, while -1 and 5 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= actions.size()) {
        throw std::out_of_range("there is no key action " + std::to_string(index) + " (there are " +
                                std::to_string(actions.size()) + ")");
    }
    // The frame is noted so that onFrame() can ignore the click that started the wait. Choosing
    // another row replaces the earlier wait.
    waiting_ = Waiting{static_cast<std::size_t>(index), engine().time().frameIndex()};
    show();
}

void SettingsPanel::onStart() {
    // Rows come first because show() fills the labels that buildKeyRows() collects.
    buildKeyRows();
    show();
}

void SettingsPanel::buildKeyRows() {
    if (keyList.empty())
        return;
    const auto& actions = engine().service<InputService>().bindings().actions();
    // The index i sets the row's position, the argument for ChooseKey() and the slot in
    // keyLabels_, so all three must follow the order of the bindings' actions.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const float top = keyRowHeight * static_cast<float>(i);
        // The remaining 15% is the gap between rows: with a row height of 40, row 2 starts at 80
        // and is 34 tall.
        const float height = keyRowHeight * 0.85f;
        ObjectRef name = engine().createObject("Key " + actions[i].name);
        name->setParent(keyList, ParentPlacement::keepLocal);
        placeInRow(*name, 0.0f, 0.45f, top, height);
        Ref<UiLabel> nameLabel = name->addComponent<UiLabel>();
        nameLabel->text = actions[i].name;
        nameLabel->fontSize = keyRowHeight * 0.6f;

        ObjectRef button = engine().createObject("Key " + actions[i].name + " Button");
        button->setParent(keyList, ParentPlacement::keepLocal);
        placeInRow(*button, 0.47f, 1.0f, top, height);
        Ref<UiButton> click = button->addComponent<UiButton>();
        // The method is called by its name as text, so renaming ChooseKey() means changing this
        // string too.
        click->onClick.push_back(ButtonCall{ref(), "ChooseKey", static_cast<std::int32_t>(i)});
        Ref<UiLabel> keyLabel = button->addComponent<UiLabel>();
        keyLabel->fontSize = keyRowHeight * 0.5f;
        keyLabel->alignment = TextAlignment::center;
        keyLabels_.push_back(keyLabel);
    }
}

std::optional<Key> SettingsPanel::pressedKey() const {
    const InputState& input = engine().service<InputService>().state();
    // If several keys go down in the same frame, the one with the lowest code wins.
    for (std::size_t code = 0; code < kKeyCount; ++code) {
        if (input.wasPressed(static_cast<Key>(code)))
            return static_cast<Key>(code);
    }
    return std::nullopt;
}

void SettingsPanel::onFrame() {
    auto& settings = engine().service<SettingsService>();
    // Strictly later: a wait begun in frame 100 reads keys from frame 101 on, so the mouse click
    // on the button is not taken as the chosen key.
    if (waiting_ && engine().time().frameIndex() > waiting_->sinceFrame) {
        if (const std::optional<Key> key = pressedKey()) {
            const auto& actions = engine().service<InputService>().bindings().actions();
            // Escape cancels the wait and so cannot be chosen here. The index is checked again
            // because the action list is fetched anew.
            if (*key != Key::Escape && waiting_->action < actions.size())
                settings.chooseKey(actions[waiting_->action].name, *key);
            // Any press ends the wait, whether or not it changed a binding.
            waiting_.reset();
        }
    }
    // Values are written only after a real move. Converting position to value on every frame would
    // let rounding alter settings that nobody touched.
    if (dragged(sensitivitySlider, shownSensitivity_))
        settings.setMouseSensitivity(sensitivityAt(sensitivitySlider->value()));
    if (dragged(fieldOfViewSlider, shownFieldOfView_))
        settings.setFieldOfView(fieldOfViewAt(fieldOfViewSlider->value()));
    if (dragged(volumeSlider, shownVolume_))
        settings.setMasterVolume(volumeSlider->value());
    if (dragged(effectsVolumeSlider, shownEffectsVolume_))
        settings.setEffectsVolume(effectsVolumeSlider->value());
    if (dragged(musicVolumeSlider, shownMusicVolume_))
        settings.setMusicVolume(musicVolumeSlider->value());
    // Refreshing every frame also shows changes made to the settings outside this panel.
    show();
}

void SettingsPanel::show() {
    const PlayerSettings now = engine().service<SettingsService>().current();
    const auto place = [](const Ref<UiSlider>& slider, float position, float& shown) {
        if (!slider.alive())
            return;
        // The position is read back because the slider may hold a slightly different value than it
        // was given; remembering `position` itself could make dragged() report a move that never
        // happened.
        slider->setValue(position);
        shown = slider->value();
    };
    place(sensitivitySlider, positionOfSensitivity(now.mouseSensitivity), shownSensitivity_);
    place(fieldOfViewSlider, positionOfFieldOfView(now.fieldOfView), shownFieldOfView_);
    place(volumeSlider, now.masterVolume, shownVolume_);
    place(effectsVolumeSlider, now.effectsVolume, shownEffectsVolume_);
    place(musicVolumeSlider, now.musicVolume, shownMusicVolume_);
    write(sensitivityLabel, withDecimals(now.mouseSensitivity, 2));
    write(fieldOfViewLabel, withDecimals(now.fieldOfView, 0));
    write(volumeLabel, percent(now.masterVolume));
    write(effectsVolumeLabel, percent(now.effectsVolume));
    write(musicVolumeLabel, percent(now.musicVolume));
    write(invertLookLabel, onOff(now.invertLook));
    write(fullscreenLabel, onOff(now.fullscreen));
    write(captionsLabel, onOff(now.captions));

    const KeyBindings& bindings = engine().service<InputService>().bindings();
    // Bounded by both lists, so a panel without key rows does nothing here.
    for (std::size_t i = 0; i < keyLabels_.size() && i < bindings.actions().size(); ++i) {
        if (!keyLabels_[i].alive())
            continue;
        UiLabel& label = keyLabels_[i].get();
        const std::string& action = bindings.actions()[i].name;
        // The waiting row shows the prompt in plain white, replacing any conflict colour, and
        // skips the key and conflict text below.
        if (waiting_ && waiting_->action == i) {
            label.text = kWaitingText;
            label.color = Color::white();
            continue;
        }
        label.text = shownName(bindings.keyOf(action).value_or(Key::Space));
        const std::vector<std::string> shared = bindings.conflictsOf(action);
        label.color = shared.empty() ? Color::white() : kConflictColor;
        // Builds one bracketed list: a key E shared with Jump and Roll reads "E  (also Jump,
        // Roll)". The closing bracket is added only if there was a conflict.
        for (std::size_t j = 0; j < shared.size(); ++j)
            label.text += (j == 0 ? "  (also " : ", ") + shared[j];
        if (!shared.empty())
            label.text += ")";
    }
}

void registerSettingsComponents(ComponentRegistry& registry) {
    registry.add<SettingsPanel>("SettingsPanel");
}

}  // namespace engine
