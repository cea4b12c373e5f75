#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_world.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/service.h"

namespace engine {

/// The engine's audio: the audio world of the running game on one device (the sound card, or
/// a NullAudioDevice in headless runs), advanced in the frame's audio step by the frame time.
/// The listener is the main camera (Camera::main); without one it stays where it last was.
class AudioService : public Service {
  public:
    /// `engine` (whose main camera is the listener) must outlive the service.
    AudioService(Engine& engine, std::unique_ptr<AudioDevice> device)
        : engine_(engine), device_(std::move(device)), world_(*device_) {}

    std::string_view name() const override { return "audio"; }
    /// Moves every emitter's source to its object's position and the listener to the main
    /// camera, then advances the world.
    void onLateFrame(float frameSeconds) override;
    void onComponentDestroyed(Component& component) override;
    /// Sounds hold where they are while the game is paused.
    void onPauseChanged(bool paused) override { device_->setPaused(paused); }

    /// The player's master volume, 0 to 1 (clamped; NaN counts as 0); scales everything heard,
    /// at once.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    /// The player's volume of one channel, 0 to 1 (clamped; NaN counts as 0): scales the
    /// emitters of that channel, at once.
    void setChannelVolume(SoundChannel channel, float volume);
    float channelVolume(SoundChannel channel) const {
        return channelVolumes_[static_cast<std::size_t>(channel)];
    }

    AudioWorld& world() { return world_; }
    AudioDevice& device() { return *device_; }

  private:
    friend class SoundEmitter;

    struct Tracked {
        Ref<SoundEmitter> emitter;
        SoundSourceId source;
    };

    SoundSourceId createSourceFor(SoundEmitter& emitter);
    /// Forgets emitters that are gone, stopping their sources.
    void releaseDestroyed();

    Engine& engine_;
    std::unique_ptr<AudioDevice>
        device_;  ///< declared before the world: the world stops voices on it
    AudioWorld world_;
    std::vector<Tracked> tracked_;
    float masterVolume_ = 1.0f;
    std::array<float, 2> channelVolumes_{1.0f, 1.0f};
};

}  // namespace engine
