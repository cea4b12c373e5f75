/*
 * Holds the player's settings in memory, backed by a preference store, and pushes them into the
 * sound channels and the main camera. The setters all end in change(), which clamps, stops if
 * nothing differs, writes the differences, applies them and then tells the listeners. Chosen keys
 * take another path: chooseKey() hands them to the input's bindings, stores them and refreshes the
 * key fields of the running scene, without calling the listeners. The constructor reads both back
 * from the store, and onPollInput() applies the volumes and the field of view again.
 */
#include "platform/settings/settings_service.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/input/input_service.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

constexpr std::string_view kMouseSensitivityKey = "MouseSensitivity";
constexpr std::string_view kInvertLookKey = "InvertLook";
constexpr std::string_view kFieldOfViewKey = "FieldOfView";
constexpr std::string_view kMasterVolumeKey = "MasterVolume";
constexpr std::string_view kFullscreenKey = "Fullscreen";
constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";
constexpr std::string_view kMusicVolumeKey = "MusicVolume";
constexpr std::string_view kCaptionsKey = "Captions";

// The prefix keeps actions apart from the settings' own keys: an action called "FieldOfView" would
// be stored under "Key.FieldOfView".
std::string keyChoiceKey(std::string_view action) {
    return "Key." + std::string(action);
}

KeyBindings* bindingsOf(Engine& engine) {
    auto* input = engine.findService<InputService>();
    return input != nullptr ? &input->bindings() : nullptr;
}

/// Brings every key field of the running scene's started components in line with the
/// player's choices.
void refreshKeyFields(Engine& engine) {
    for (const Ref<Component>& component : engine.activeScene().findComponents<Component>()) {
        if (!component->started())
            continue;
        for (const FieldInfo& field : component->type().fields()) {
            if (field.refresh)
                field.refresh(component.get());
        }
    }
}

PreferenceStore openSettingsStore(Engine& engine) {
    const std::filesystem::path& folder = engine.config().dataDirectory;
    // With an error_code, is_directory() answers false for a missing or unreadable folder instead
    // of throwing, so those cases end in the in-memory store as well.
    std::error_code error;
    if (folder.empty() || engine.config().storesInMemory ||
        !std::filesystem::is_directory(folder, error))
        return PreferenceStore::inMemory();
    auto opened = PreferenceStore::open(folder / kSettingsFileName);
    // A warning does not keep the store from being used: it is logged and the store that came with
    // it is returned.
    if (opened.warning)
        engine.log().warning(*opened.warning);
    // The explicit move is needed because a member of a local variable is not moved by a plain
    // return.
    return std::move(opened.store);
}

}  // namespace

SettingsService::SettingsService(Engine& engine)
    : SettingsService(engine, openSettingsStore(engine)) {}

SettingsService::SettingsService(Engine& engine, PreferenceStore store)
    : engine_(engine), store_(std::move(store)) {
    // The sink is set before the first read. It captures `this`, so the service has to stay at the
    // address where it was built.
    store_.setErrorSink([this](const std::string& message) { engine_.log().error(message); });
    current_ = read();
    readKeyChoices();
}

void SettingsService::readKeyChoices() {
    KeyBindings* bindings = bindingsOf(engine_);
    if (bindings == nullptr)
        return;
    for (const KeyAction& action : bindings->actions()) {
        // -1 lies outside the key codes, so an action without a stored choice fails the range
        // check below and its binding is left alone, just like one with a code of kKeyCount or
        // more.
        const std::int32_t code = store_.getInt(keyChoiceKey(action.name), -1);
        if (code >= 0 && static_cast<std::size_t>(code) < kKeyCount)
            bindings->choose(action.name, static_cast<Key>(code));
    }
}

// The bindings decide first, so a refused action never reaches the store. The refresh comes last
// because the fields are to take the choice just made.
bool SettingsService::chooseKey(std::string_view action, Key key) {
    KeyBindings* bindings = bindingsOf(engine_);
    if (bindings == nullptr || !bindings->choose(action, key))
        return false;
    store_.setInt(keyChoiceKey(action), static_cast<std::int32_t>(key));
    refreshKeyFields(engine_);
    return true;
}

void SettingsService::restoreDefaults() {
    change(PlayerSettings{});
    // Runs even when change() returned early because the settings already were the defaults; the
    // keys may still differ.
    if (KeyBindings* bindings = bindingsOf(engine_)) {
        // Chosen explicitly rather than forgotten, so that running components, whose scene
        // keys are not kept, go back to the usual keys at once too.
        for (const KeyAction& action : bindings->actions())
            chooseKey(action.name, action.defaultKey);
    }
}

// Whatever else sets the main camera's field of view or these volumes is overwritten here at the
// next poll.
void SettingsService::onPollInput() {
    apply();
}

void SettingsService::setMouseSensitivity(float sensitivity) {
    changeOne(&PlayerSettings::mouseSensitivity, sensitivity);
}

void SettingsService::setInvertLook(bool invert) {
    changeOne(&PlayerSettings::invertLook, invert);
}

void SettingsService::setFieldOfView(float degrees) {
    changeOne(&PlayerSettings::fieldOfView, degrees);
}

void SettingsService::setMasterVolume(float volume) {
    changeOne(&PlayerSettings::masterVolume, volume);
}

void SettingsService::setEffectsVolume(float volume) {
    changeOne(&PlayerSettings::effectsVolume, volume);
}

void SettingsService::setMusicVolume(float volume) {
    changeOne(&PlayerSettings::musicVolume, volume);
}

void SettingsService::setCaptions(bool captions) {
    changeOne(&PlayerSettings::captions, captions);
}

void SettingsService::setFullscreen(bool fullscreen) {
    changeOne(&PlayerSettings::fullscreen, fullscreen);
}

void SettingsService::change(const PlayerSettings& settings) {
    const PlayerSettings next = settings.clamped();
    // Compared after clamping: a volume of 5 while the volume is 1 becomes 1 and ends here, with
    // no write and no call to the listeners.
    if (next == current_)
        return;
    // store() finds what to write by comparing current_ with this copy, so it must be taken before
    // current_ is replaced.
    const PlayerSettings previous = current_;
    current_ = next;
    store(previous);
    apply();
    // Last, so that a listener finds the new settings already stored and applied.
    for (const ChangeListener& listener : listeners_)
        listener(current_);
}

void SettingsService::addChangeListener(ChangeListener listener) {
    listeners_.push_back(std::move(listener));
}

// A missing key gives the default from PlayerSettings. For the switches any integer but 0 counts
// as on, so a stored 7 reads as true.
PlayerSettings SettingsService::read() const {
    const PlayerSettings defaults;
    PlayerSettings stored;
    stored.mouseSensitivity = store_.getFloat(kMouseSensitivityKey, defaults.mouseSensitivity);
    stored.invertLook = store_.getInt(kInvertLookKey, defaults.invertLook ? 1 : 0) != 0;
    stored.fieldOfView = store_.getFloat(kFieldOfViewKey, defaults.fieldOfView);
    stored.masterVolume = store_.getFloat(kMasterVolumeKey, defaults.masterVolume);
    stored.fullscreen = store_.getInt(kFullscreenKey, defaults.fullscreen ? 1 : 0) != 0;
    stored.effectsVolume = store_.getFloat(kEffectsVolumeKey, defaults.effectsVolume);
    stored.musicVolume = store_.getFloat(kMusicVolumeKey, defaults.musicVolume);
    stored.captions = store_.getInt(kCaptionsKey, defaults.captions ? 1 : 0) != 0;
    return stored.clamped();
}

// A setter changes a copy of current_, so the other values compare equal: going from 60 to 80
// degrees writes "FieldOfView" alone. A new setting needs its lines both here and in read().
void SettingsService::store(const PlayerSettings& previous) {
    // Only what changed: a slider dragged across a settings screen changes one value per
    // frame, and every write waits for the disk.
    if (current_.mouseSensitivity != previous.mouseSensitivity)
        store_.setFloat(kMouseSensitivityKey, current_.mouseSensitivity);
    if (current_.invertLook != previous.invertLook)
        store_.setInt(kInvertLookKey, current_.invertLook ? 1 : 0);
    if (current_.fieldOfView != previous.fieldOfView)
        store_.setFloat(kFieldOfViewKey, current_.fieldOfView);
    if (current_.masterVolume != previous.masterVolume)
        store_.setFloat(kMasterVolumeKey, current_.masterVolume);
    if (current_.fullscreen != previous.fullscreen)
        store_.setInt(kFullscreenKey, current_.fullscreen ? 1 : 0);
    if (current_.effectsVolume != previous.effectsVolume)
        store_.setFloat(kEffectsVolumeKey, current_.effectsVolume);
    if (current_.musicVolume != previous.musicVolume)
        store_.setFloat(kMusicVolumeKey, current_.musicVolume);
    if (current_.captions != previous.captions)
        store_.setInt(kCaptionsKey, current_.captions ? 1 : 0);
}

void SettingsService::apply() {
    if (auto* audio = engine_.findService<AudioService>()) {
        audio->setMasterVolume(current_.masterVolume);
        audio->setChannelVolume(SoundChannel::effects, current_.effectsVolume);
        audio->setChannelVolume(SoundChannel::music, current_.musicVolume);
    }
    // Looked up on each call rather than kept, since another camera may have become the main one;
    // without any there is nothing to set.
    if (Ref<Camera> camera = Camera::main(engine_))
        camera->fieldOfView = current_.fieldOfView;
}

// The key actions must be listed before this call, because the constructor reads stored choices
// for listed actions only. Polling once by hand puts the stored settings in force before the first
// frame.
SettingsService& addSettingsService(Engine& engine) {
    SettingsService& settings = engine.addService(std::make_unique<SettingsService>(engine));
    settings.onPollInput();
    return settings;
}

// Returns a copy, so a caller that keeps it does not see later changes.
PlayerSettings playerSettingsOf(Engine& engine) {
    const SettingsService* settings = engine.findService<SettingsService>();
    return settings != nullptr ? settings->current() : PlayerSettings{};
}

}  // namespace engine
