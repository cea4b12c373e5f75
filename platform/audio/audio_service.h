#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_world.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/service.h"

namespace engine {

/// The engine's audio: the audio world of the running game on one device (the sound card, or
/// a NullAudioDevice in headless runs), advanced in the frame's audio step by the frame time.
class AudioService : public Service {
  public:
    explicit AudioService(std::unique_ptr<AudioDevice> device)
        : device_(std::move(device)), world_(*device_) {}

    std::string_view name() const override { return "audio"; }
    /// Moves every emitter's source to its object's position, then advances the world.
    void onLateFrame(float frameSeconds) override;
    void onComponentDestroyed(Component& component) override;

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

    std::unique_ptr<AudioDevice> device_;  ///< declared first: the world stops voices on it
    AudioWorld world_;
    std::vector<Tracked> tracked_;
};

}  // namespace engine
