/*
 * Connects a scene component to a source owned by the audio world. Calls that play or stop go
 * through source(), which makes the source if needed and copies the component's fields into it
 * first. Queries and deactivation use existingSource(), which creates nothing.
 */
#include "platform/audio/sound_emitter.h"

#include "platform/audio/audio_service.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"

namespace engine {

void SoundEmitter::describe(TypeBuilder<SoundEmitter>& type) {
    type.field("clip", &SoundEmitter::clip)
        .field("volume", &SoundEmitter::volume)
        .field("loop", &SoundEmitter::loop)
        .field("playOnStart", &SoundEmitter::playOnStart)
        .enumField("channel", &SoundEmitter::channel,
                   {{"Effects", SoundChannel::effects}, {"Music", SoundChannel::music}})
        .operation("play", &SoundEmitter::play)
        .operation("stop", &SoundEmitter::stop);
}

SoundSource& SoundEmitter::source() {
    // Services stay for the engine's life once added, so the first answer holds.
    if (service_ == nullptr) {
        service_ = &engine().service<AudioService>();
    }
    SoundSource* source = service_->world().find(sourceId_);
    // This covers both the first use and a source destroyed since, so the id is looked up on each
    // call and no pointer is kept.
    if (source == nullptr) {
        sourceId_ = service_->createSourceFor(*this);
        source = service_->world().find(sourceId_);
    }
    // Only what changed is passed on: this runs on every play call, often each frame.
    if (const bool on = activeAndEnabled(); source->isEnabled() != on) {
        // This must come before the caller's play, because a source that is switched off ignores
        // it.
        source->setEnabled(on);
    }
    // A volume of 0.8 on a channel at 0.5 gives 0.4; a changed channel volume reaches the source
    // at the next call here.
    source->setVolume(volume * service_->channelVolume(channel));
    source->setLoop(loop);
    if (source->clip().get() != clip.shared().get()) {
        source->setClip(clip.shared());
    }
    source->setPosition(object().position());
    return *source;
}

SoundSource* SoundEmitter::existingSource() const {
    AudioService* service = engine().findService<AudioService>();
    return service != nullptr ? service->world().find(sourceId_) : nullptr;
}

void SoundEmitter::play() {
    clip.get();  // an unassigned clip is a scene error: MissingReferenceError names it
    source().play();
}

void SoundEmitter::playAfter(float seconds) {
    clip.get();
    source().playAfter(seconds);
}

void SoundEmitter::stop() {
    source().stop();
}

void SoundEmitter::playOverlapping(const AssetRef<AudioClip>& overlay, float volumeScale) {
    overlay.get();
    source().playOverlapping(overlay.shared(), volumeScale);
}

bool SoundEmitter::isPlaying() const {
    const SoundSource* source = existingSource();
    return source != nullptr && source->isPlaying();
}

bool SoundEmitter::hasPendingStart() const {
    const SoundSource* source = existingSource();
    return source != nullptr && source->hasPendingStart();
}

void SoundEmitter::onStart() {
    if (playOnStart) {
        play();
    }
}

// Switching on again needs no handler: source() compares the two states at its next call.
void SoundEmitter::onDeactivated() {
    if (SoundSource* source = existingSource()) {
        source->setEnabled(false);
    }
}

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<SoundEmitter>("SoundEmitter");
}

}  // namespace engine
