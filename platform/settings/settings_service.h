#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/preferences/preference_store.h"
#include "platform/settings/player_settings.h"

namespace engine {

class Engine;

/// File name of the player's settings inside the data folder, beside the game's store.
inline constexpr const char* kSettingsFileName = "settings.sqlite3";

/// The player's settings, kept in a store file of their own so that the game deleting all of
/// its keys (a new game, a reset of the shop, the player's death) never touches them.
///
/// A change takes effect at once and is on disk when the call returns: the master volume goes
/// to the AudioService, the field of view to the main camera (again at the start of every
/// frame, so a camera that becomes the main one, or a new scene's, gets it too); the look
/// components read the sensitivity and inversion themselves; the window layer reads
/// fullscreen and hears of changes through a change listener.
///
/// Keys in the file: "MouseSensitivity", "FieldOfView", "MasterVolume" (floats), "InvertLook",
/// "Fullscreen" (integers 0 or 1). Values out of range, as an edited file may hold, are
/// brought into range when read.
class SettingsService : public Service {
  public:
    using ChangeListener = std::function<void(const PlayerSettings&)>;

    /// Opens kSettingsFileName in the engine's data folder; without a usable data folder the
    /// settings live in memory for this run (the engine has already said why).
    explicit SettingsService(Engine& engine);
    /// Keeps the settings in `store`.
    SettingsService(Engine& engine, PreferenceStore store);

    std::string_view name() const override { return "settings"; }
    /// Ahead of the other services, so that the frame sees the player's field of view.
    int order() const override { return -100; }
    void onPollInput() override;

    const PlayerSettings& current() const { return current_; }

    /// Each setter clamps (see PlayerSettings), stores, applies and tells the listeners.
    void setMouseSensitivity(float sensitivity);
    void setInvertLook(bool invert);
    void setFieldOfView(float degrees);
    void setMasterVolume(float volume);
    void setFullscreen(bool fullscreen);
    /// Every setting at once (a settings screen's "apply", a replay's recorded settings).
    void change(const PlayerSettings& settings);
    void restoreDefaults() { change(PlayerSettings{}); }

    /// `listener` hears every change, with the new settings; it must outlive the service.
    void addChangeListener(ChangeListener listener);

  private:
    PlayerSettings read() const;
    /// Writes the values that differ from `previous`.
    void store(const PlayerSettings& previous);
    void apply();

    Engine& engine_;
    PreferenceStore store_;
    PlayerSettings current_;
    std::vector<ChangeListener> listeners_;
};

/// Adds the SettingsService to `engine` and applies the stored settings.
SettingsService& addSettingsService(Engine& engine);

/// The player's settings of `engine`: its SettingsService's, or the defaults when it has none.
PlayerSettings playerSettingsOf(Engine& engine);

}  // namespace engine
