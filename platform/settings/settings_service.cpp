#include "platform/settings/settings_service.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/audio/audio_service.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace engine {
namespace {

constexpr std::string_view kMouseSensitivityKey = "MouseSensitivity";
constexpr std::string_view kInvertLookKey = "InvertLook";
constexpr std::string_view kFieldOfViewKey = "FieldOfView";
constexpr std::string_view kMasterVolumeKey = "MasterVolume";
constexpr std::string_view kFullscreenKey = "Fullscreen";

PreferenceStore openSettingsStore(Engine& engine) {
    const std::filesystem::path& folder = engine.config().dataDirectory;
    std::error_code error;
    if (folder.empty() || engine.config().storesInMemory ||
        !std::filesystem::is_directory(folder, error))
        return PreferenceStore::inMemory();
    auto opened = PreferenceStore::open(folder / kSettingsFileName);
    if (opened.warning)
        engine.log().warning(*opened.warning);
    return std::move(opened.store);
}

}  // namespace

SettingsService::SettingsService(Engine& engine)
    : SettingsService(engine, openSettingsStore(engine)) {}

SettingsService::SettingsService(Engine& engine, PreferenceStore store)
    : engine_(engine), store_(std::move(store)) {
    store_.setErrorSink([this](const std::string& message) { engine_.log().error(message); });
    current_ = read();
}

void SettingsService::onPollInput() {
    apply();
}

void SettingsService::setMouseSensitivity(float sensitivity) {
    PlayerSettings next = current_;
    next.mouseSensitivity = sensitivity;
    change(next);
}

void SettingsService::setInvertLook(bool invert) {
    PlayerSettings next = current_;
    next.invertLook = invert;
    change(next);
}

void SettingsService::setFieldOfView(float degrees) {
    PlayerSettings next = current_;
    next.fieldOfView = degrees;
    change(next);
}

void SettingsService::setMasterVolume(float volume) {
    PlayerSettings next = current_;
    next.masterVolume = volume;
    change(next);
}

void SettingsService::setFullscreen(bool fullscreen) {
    PlayerSettings next = current_;
    next.fullscreen = fullscreen;
    change(next);
}

void SettingsService::change(const PlayerSettings& settings) {
    const PlayerSettings next = settings.clamped();
    if (next == current_)
        return;
    const PlayerSettings previous = current_;
    current_ = next;
    store(previous);
    apply();
    for (const ChangeListener& listener : listeners_)
        listener(current_);
}

void SettingsService::addChangeListener(ChangeListener listener) {
    listeners_.push_back(std::move(listener));
}

PlayerSettings SettingsService::read() const {
    const PlayerSettings defaults;
    PlayerSettings stored;
    stored.mouseSensitivity = store_.getFloat(kMouseSensitivityKey, defaults.mouseSensitivity);
    stored.invertLook = store_.getInt(kInvertLookKey, defaults.invertLook ? 1 : 0) != 0;
    stored.fieldOfView = store_.getFloat(kFieldOfViewKey, defaults.fieldOfView);
    stored.masterVolume = store_.getFloat(kMasterVolumeKey, defaults.masterVolume);
    stored.fullscreen = store_.getInt(kFullscreenKey, defaults.fullscreen ? 1 : 0) != 0;
    return stored.clamped();
}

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
}

void SettingsService::apply() {
    if (auto* audio = engine_.findService<AudioService>())
        audio->setMasterVolume(current_.masterVolume);
    if (Ref<Camera> camera = Camera::main(engine_))
        camera->fieldOfView = current_.fieldOfView;
}

SettingsService& addSettingsService(Engine& engine) {
    SettingsService& settings = engine.addService(std::make_unique<SettingsService>(engine));
    settings.onPollInput();
    return settings;
}

PlayerSettings playerSettingsOf(Engine& engine) {
    const SettingsService* settings = engine.findService<SettingsService>();
    return settings != nullptr ? settings->current() : PlayerSettings{};
}

}  // namespace engine
