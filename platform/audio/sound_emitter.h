#pragma once

#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_source.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

class AudioService;

/// Which of the player's volumes a sound goes by, under the master volume.
enum class SoundChannel { effects, music };

/// The scene component that plays sounds from its object's position, through the engine's
/// AudioService. Switching the component (or its object) off stops everything it plays, and
/// while off it starts nothing.
///
/// Scene fields: "clip" (path of an audio clip), "volume" (0 to 1), "loop", "playOnStart",
/// "channel" ("Effects", the default, or "Music": which of the player's volumes scales it).
/// Operations by name: "play", "stop".
class SoundEmitter : public Component {
  public:
    static void describe(TypeBuilder<SoundEmitter>& type);

    AssetRef<AudioClip> clip;  ///< what play and playAfter start
    float volume = 1.0f;       ///< 0 to 1; applies at once to everything playing
    bool loop = false;         ///< the clip starts over at its end; applies from the next start
    bool playOnStart = false;  ///< play the clip when the component starts
    SoundChannel channel = SoundChannel::effects;

    /// See SoundSource for the exact rules of each call. play and playAfter need a clip, and
    /// playOverlapping its argument: an unassigned one is a scene error (MissingReferenceError).
    void play();
    void playAfter(float seconds);
    void stop();
    void playOverlapping(const AssetRef<AudioClip>& overlay, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool hasPendingStart() const;

    void onStart() override;
    void onDeactivated() override;

  private:
    friend class AudioService;

    /// The model source, made on first use (also before the component starts, so another
    /// component's start handler can already play it), kept in step with the fields and with
    /// whether the component is on.
    SoundSource& source();
    /// The model source if it exists (and the engine has an audio service), else null.
    SoundSource* existingSource() const;

    AudioService* service_ = nullptr;  ///< found on first use
    SoundSourceId sourceId_;
};

/// Registers the audio components ("SoundEmitter") with the engine.
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
