/*
 * Records voice traffic instead of playing it: a start is appended to a log and enters its voice
 * and gain in a map, a gain change rewrites that entry, and a stop is logged and removes it.
 * Moves, gain changes and stops assert that the entry is there.
 */
#include "platform/audio/null_audio_device.h"

#include <cassert>

namespace engine {

void NullAudioDevice::startVoice(const VoiceStart& start) {
    assert(start.clip && "a voice needs a clip");
    starts_.push_back({start.voice, start.source, start.sourceName, start.clip->name(), start.time,
                       start.gain, start.oneShot});
    active_[start.voice] = start.gain;
}

void NullAudioDevice::stopVoice(VoiceId voice, double time) {
    assert(active_.contains(voice) && "stopping a voice that is not playing");
    stops_.push_back({voice, time});
    active_.erase(voice);
}

void NullAudioDevice::moveVoice(VoiceId voice, Vec3) {
    assert(active_.contains(voice) && "moving a voice that is not playing");
    (void)voice;
}

void NullAudioDevice::setVoiceGain(VoiceId voice, float gain) {
    assert(active_.contains(voice) && "changing a voice that is not playing");
    active_[voice] = gain;
}

void NullAudioDevice::setListener(Vec3 position, Rotation orientation) {
    listenerPosition_ = position;
    listenerOrientation_ = orientation;
}

}  // namespace engine
