#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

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
/// A change takes effect at once and is on disk when the call returns: the volumes go to the
/// AudioService, the field of view to the main camera (again at the start of every frame, so
/// a camera that becomes the main one, or a new scene's, gets it too); the look components
/// read the sensitivity and inversion themselves, the heads-up display the captions; the
/// window layer reads fullscreen and hears of changes through a change listener. A key chosen
/// for an action goes to the InputService's KeyBindings and at once into the key fields of the
/// running scene's components that play that action.
///
/// Keys in the file: "MouseSensitivity", "FieldOfView", "MasterVolume", "EffectsVolume",
/// "MusicVolume" (floats), "InvertLook", "Fullscreen", "Captions" (integers 0 or 1), and
/// "Key.<action>" (the chosen key's code, see Key) for each action with a chosen key. Values
/// out of range, as an edited file may hold, are brought into range when read; a key code that
/// names no key is ignored.
class SettingsService : public Service {
  public:
    using ChangeListener = std::function<void(const PlayerSettings&)>;

    /// Opens kSettingsFileName in the engine's data folder; without a usable data folder the
    /// settings live in memory for this run (the engine has already said why). The chosen keys
    /// are read for the actions the InputService lists by then.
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
    void setEffectsVolume(float volume);
    void setMusicVolume(float volume);
    void setFullscreen(bool fullscreen);
    void setCaptions(bool captions);
    /// Every setting at once (a settings screen's "apply", a replay's recorded settings).
    void change(const PlayerSettings& settings);
    /// The settings' defaults, and every action back on its usual key.
    void restoreDefaults();

    /// Chooses `key` for the action named `action` (see KeyBindings), stores it and applies it
    /// to the running scene. False for an action the InputService does not list.
    bool chooseKey(std::string_view action, Key key);

    /// `listener` hears every change, with the new settings; it must outlive the service.
    void addChangeListener(ChangeListener listener);

  private:
    /// The current settings with one of them changed to `value`, through change().
    template <typename T>
    void changeOne(T PlayerSettings::*setting, T value) {
        PlayerSettings next = current_;
        next.*setting = value;
        change(next);
    }

    PlayerSettings read() const;
    /// Writes the values that differ from `previous`.
    void store(const PlayerSettings& previous);
    void apply();
    /// Takes the chosen keys stored for the listed actions.
    void readKeyChoices();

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
