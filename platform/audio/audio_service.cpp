/*
 * Keeps the sources of the audio world in step with the scene's emitters. Each late frame drops
 * entries whose emitter is gone, copies positions and the listener, and then advances the world,
 * so sounds progress with current positions. Volume changes go straight to the device or the
 * sources without waiting for a frame.
 */
#include "platform/audio/audio_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace engine {

void AudioService::onLateFrame(float frameSeconds) {
    // Must come first: the loop below dereferences each emitter without asking whether it is
    // alive.
    releaseDestroyed();
    for (const Tracked& tracked : tracked_) {
        if (SoundSource* source = world_.find(tracked.source)) {
            source->setPosition(tracked.emitter->object().position());
        }
    }
    if (Ref<Camera> camera = Camera::main(engine_)) {
        world_.setListener(camera->object().position(), camera->object().rotation());
    }
    world_.update(frameSeconds);
}

void AudioService::setMasterVolume(float volume) {
    masterVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
    device_->setMasterGain(masterVolume_);
}

void AudioService::setChannelVolume(SoundChannel channel, float volume) {
    float& kept = channelVolumes_[static_cast<std::size_t>(channel)];
    const float clamped = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;  // NaN counts as 0
    if (clamped == kept)
        return;
    kept = clamped;
    // Runs outside the frame step, so dead entries may still be listed and are skipped. An emitter
    // volume of 0.8 on a channel at 0.5 gives its source 0.4.
    for (const Tracked& tracked : tracked_) {
        if (tracked.emitter.alive() && tracked.emitter->channel == channel) {
            if (SoundSource* source = world_.find(tracked.source))
                source->setVolume(tracked.emitter->volume * clamped);
        }
    }
}

void AudioService::onComponentDestroyed(Component& component) {
    if (dynamic_cast<SoundEmitter*>(&component) != nullptr) {
        releaseDestroyed();
    }
}

SoundSourceId AudioService::createSourceFor(SoundEmitter& emitter) {
    const SoundSourceId id = world_.createSource(emitter.object().path());
    tracked_.push_back({Ref<SoundEmitter>::fromChecked(emitter.ref()), id});
    return id;
}

void AudioService::releaseDestroyed() {
    std::erase_if(tracked_, [&](const Tracked& tracked) {
        if (tracked.emitter.alive()) {
            return false;
        }
        world_.destroySource(tracked.source);
        return true;
    });
}

}  // namespace engine
