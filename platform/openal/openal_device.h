#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/base/outcome.h"

namespace engine {

/// The sound card through OpenAL Soft: every voice an OpenAL source at its world position,
/// the listener where the audio world puts it, the master gain on the listener. A clip is
/// uploaded to one OpenAL buffer the first time it plays and shared by all its voices until
/// the clip itself goes.
///
/// Mono clips are heard in 3D (inverse distance, full volume within kReferenceDistance);
/// stereo clips play as they are, wherever their source stands (music, interface sounds).
///
/// The device makes its own OpenAL context current before each call, so several devices (one
/// per engine) can live in one program. All calls come from the engine's main thread.
class OpenAlDevice : public AudioDevice {
  public:
    /// Within this distance of the listener a mono voice plays at its full gain; unit: m.
    static constexpr float kReferenceDistance = 1.0f;

    /// Opens the named output (empty: the system's default) and a context on it. Fails, with
    /// OpenAL's reason where it gives one, when there is no such output or no sound card.
    static Outcome<std::unique_ptr<OpenAlDevice>> open(const std::string& outputName = {});
    /// Opens an output that plays into memory instead of a sound card: interleaved stereo
    /// float frames at `sampleRate` (frames per second, 8000 to 192000), read with render().
    /// For tests and offline rendering; fails when the library lacks loopback output.
    static Outcome<std::unique_ptr<OpenAlDevice>> openLoopback(std::int32_t sampleRate);

    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;
    /// Stops every voice and frees the sources, buffers, context and output.
    ~OpenAlDevice() override;

    void startVoice(const VoiceStart& start) override;
    void stopVoice(VoiceId voice, double time) override;
    void moveVoice(VoiceId voice, Vec3 position) override;
    void setVoiceGain(VoiceId voice, float gain) override;
    void setListener(Vec3 position, Rotation orientation) override;
    void setMasterGain(float gain) override;
    void setPaused(bool paused) override;

    /// Loopback outputs only: mixes what plays into the next `interleaved.size() / 2` frames
    /// (left, right, left, ...). An odd last sample is left untouched.
    void render(std::span<float> interleaved);
    bool isLoopback() const;

    /// The name OpenAL gives the output.
    std::string outputName() const;
    /// Clips held in OpenAL buffers now.
    std::size_t uploadedClipCount() const;
    /// Voices with an OpenAL source now, finished or not.
    std::size_t voiceCount() const;
    /// Voices that could not start because OpenAL had no source left for them.
    std::size_t droppedVoiceCount() const;

  private:
    struct State;
    explicit OpenAlDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace engine
