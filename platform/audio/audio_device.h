#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/math/rotation.h"
#include "platform/math/vec3.h"

namespace engine {

/// One sound playing on the device: a source's main clip or one of its one-shots.
using VoiceId = std::uint64_t;

/// Names an audio source within its world; a destroyed source's id is never reused.
struct SoundSourceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a source
    bool operator==(const SoundSourceId&) const = default;
};

/// Everything a device needs to start a voice.
struct VoiceStart {
    VoiceId voice = 0;
    SoundSourceId source;
    std::string sourceName;
    std::shared_ptr<const AudioClip> clip;  ///< never null
    double time = 0.0;                      ///< audio time the voice starts at; unit: s
    float gain = 1.0f;  ///< source volume times the one-shot scale; may exceed 1
    Vec3 position;      ///< world position of the source
    bool loop = false;
    bool oneShot = false;
};

/// Where sounds are heard: the sound card, or a stand-in. The audio world tells it about
/// every voice; the device only renders.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void startVoice(const VoiceStart& start) = 0;
    /// The voice is over: stopped, or played to its end at `time` (unit: s).
    virtual void stopVoice(VoiceId voice, double time) = 0;
    virtual void moveVoice(VoiceId voice, Vec3 position) = 0;
    virtual void setVoiceGain(VoiceId voice, float gain) = 0;
    virtual void setListener(Vec3 position, Rotation orientation) = 0;
    /// Scales everything the device plays (the player's master volume), 0 to 1.
    virtual void setMasterGain(float gain) = 0;
    /// Holds every voice where it is (the game is paused), or lets them all go on.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace engine
