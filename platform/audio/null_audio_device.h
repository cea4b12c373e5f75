#pragma once

#include <map>
#include <vector>

#include "platform/audio/audio_device.h"

namespace engine {

/// The device of headless runs: plays nothing, and records every voice that starts and stops,
/// so tests and bug reports can check what would have been heard.
class NullAudioDevice : public AudioDevice {
  public:
    struct Start {
        VoiceId voice;
        SoundSourceId source;
        std::string sourceName;
        std::string clipName;
        double time;  ///< unit: s
        float gain;
        bool oneShot;
    };
    struct Stop {
        VoiceId voice;
        double time;  ///< unit: s
    };

    void startVoice(const VoiceStart& start) override;
    void stopVoice(VoiceId voice, double time) override;
    void moveVoice(VoiceId voice, Vec3 position) override;
    void setVoiceGain(VoiceId voice, float gain) override;
    void setListener(Vec3 position, Rotation orientation) override;
    void setMasterGain(float gain) override { masterGain_ = gain; }
    void setPaused(bool paused) override { paused_ = paused; }

    /// Every start so far, in order.
    const std::vector<Start>& starts() const { return starts_; }
    /// Every stop so far, in order.
    const std::vector<Stop>& stops() const { return stops_; }
    /// The voices sounding now, by id, with their current gain.
    const std::map<VoiceId, float>& activeVoices() const { return active_; }
    Vec3 listenerPosition() const { return listenerPosition_; }
    Rotation listenerOrientation() const { return listenerOrientation_; }
    float masterGain() const { return masterGain_; }
    /// Whether the voices are held by a pause.
    bool paused() const { return paused_; }

  private:
    std::vector<Start> starts_;
    std::vector<Stop> stops_;
    std::map<VoiceId, float> active_;
    Vec3 listenerPosition_;
    Rotation listenerOrientation_;
    float masterGain_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
