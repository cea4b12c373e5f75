/*
 * Turns play, stop and delayed-start requests into voices on the world's device, with times taken
 * from the audio clock. Requests act at the current audio time, while advance() handles what falls
 * between two updates and stamps it with the moment it was due. The main voice is replaced by each
 * new start; one-shots pile up until they end or the source is switched off.
 */
#include "platform/audio/sound_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_world.h"

namespace engine {

void SoundSource::applyVolume(float clamped) {
    // Stored first, because gainOf reads it for each voice below.
    volume_ = clamped;
    if (main_) {
        world_.device().setVoiceGain(main_->id, gainOf(*main_));
    }
    for (const Voice& voice : oneShots_) {
        world_.device().setVoiceGain(voice.id, gainOf(voice));
    }
}

void SoundSource::movePlayingVoices() {
    if (main_) {
        world_.device().moveVoice(main_->id, position_);
    }
    for (const Voice& voice : oneShots_) {
        world_.device().moveVoice(voice.id, position_);
    }
}

void SoundSource::setEnabled(bool enabled) {
    if (!enabled) {
        stopAll(world_.time());
    }
    enabled_ = enabled;
}

void SoundSource::play() {
    if (!enabled_ || !clip_) {
        return;
    }
    pendingStart_.reset();
    stopMain(world_.time());
    main_ = startVoice(clip_, world_.time(), 1.0f, loop_, false);
}

void SoundSource::playAfter(float seconds) {
    if (!(seconds > 0.0f && std::isfinite(seconds))) {  // 0, negative, NaN or infinite: now
        play();
        return;
    }
    if (!enabled_ || !clip_) {
        return;
    }
    // Kept as an absolute time. The clock stands still between updates, so a second call in the
    // same frame counts from the same moment and simply overwrites the first.
    pendingStart_ = world_.time() + static_cast<double>(seconds);
}

void SoundSource::stop() {
    pendingStart_.reset();
    stopMain(world_.time());
}

void SoundSource::playOverlapping(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!enabled_ || !clip) {
        return;
    }
    oneShots_.push_back(startVoice(std::move(clip), world_.time(),
                                   volumeScale > 0.0f ? volumeScale : 0.0f, false, true));
}

void SoundSource::advance(double to) {
    // The current clip may run out before a delayed start replaces it: end it first, so the
    // stop is recorded at the moment it really ended.
    if (main_ && endIfFinished(*main_, to)) {
        main_.reset();
    }
    if (pendingStart_ && *pendingStart_ <= to) {
        // With a start due at 1.00 and an update reaching 1.02, the voice starts at 1.00, so frame
        // length does not shift it.
        const double at = *pendingStart_;
        pendingStart_.reset();
        if (clip_) {
            stopMain(at);
            main_ = startVoice(clip_, at, 1.0f, loop_, false);
        }
    }
    // The clip just started may be shorter than the rest of the step: due at 1.00 and 0.01 s long,
    // it has ended before an update to 1.10.
    if (main_ && endIfFinished(*main_, to)) {
        main_.reset();
    }
    std::erase_if(oneShots_, [&](const Voice& voice) { return endIfFinished(voice, to); });
}

SoundSource::Voice SoundSource::startVoice(std::shared_ptr<const AudioClip> clip, double time,
                                           float volumeScale, bool loop, bool oneShot) {
    Voice voice{world_.nextVoiceId(), std::move(clip), time, volumeScale, loop};
    const VoiceStart start{voice.id,      id_,       name_, voice.clip, time,
                           gainOf(voice), position_, loop,  oneShot};
    world_.device().startVoice(start);
    world_.noteStarted(start);
    return voice;
}

void SoundSource::stopVoice(const Voice& voice, double time) {
    world_.device().stopVoice(voice.id, time);
}

bool SoundSource::endIfFinished(const Voice& voice, double time) {
    // A looping clip without frames would never move on, so it ends like a clip that does not
    // loop.
    if (voice.loop && voice.clip->frameCount() > 0) {
        return false;
    }
    const double end = voice.startTime + voice.clip->lengthSeconds();
    if (end > time) {
        return false;
    }
    stopVoice(voice, end);
    return true;
}

void SoundSource::stopMain(double time) {
    if (main_) {
        stopVoice(*main_, time);
        main_.reset();
    }
}

void SoundSource::stopAll(double time) {
    pendingStart_.reset();
    stopMain(time);
    for (const Voice& voice : oneShots_) {
        stopVoice(voice, time);
    }
    oneShots_.clear();
}

}  // namespace engine
