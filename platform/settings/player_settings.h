#pragma once

namespace engine {

/// The player's own choices of how the game feels and looks, kept apart from the game's
/// saved progress (see SettingsService).
struct PlayerSettings {
    static constexpr float kMinMouseSensitivity = 0.1f;
    static constexpr float kMaxMouseSensitivity = 10.0f;
    static constexpr float kMinFieldOfView = 40.0f;
    static constexpr float kMaxFieldOfView = 100.0f;

    /// Multiplies the look speed of mouse and stick; 1 is the controllers' own speed.
    float mouseSensitivity = 1.0f;
    /// Moving the mouse or stick forward looks down instead of up.
    bool invertLook = false;
    /// Vertical field of view of the main camera; unit: degrees. 60 is about 90 across a
    /// 16:9 screen.
    float fieldOfView = 60.0f;
    /// Scales everything heard, 0 (silent) to 1.
    float masterVolume = 1.0f;
    /// Scale the sounds of the game's world (steps, blows, barks) and the music, 0 to 1, under
    /// the master volume.
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    /// The game fills the screen rather than a window.
    bool fullscreen = false;
    /// What enemies call out is written on the screen, with where it came from.
    bool captions = true;

    /// Every value brought into its range; a value that is not a number takes its default.
    PlayerSettings clamped() const;

    bool operator==(const PlayerSettings&) const = default;
};

}  // namespace engine
