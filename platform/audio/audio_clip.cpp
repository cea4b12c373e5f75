/*
 * Builds a clip from decoded samples after checking their shape, and reports the first check that
 * fails as an error naming the clip.
 */
#include "platform/audio/audio_clip.h"

namespace engine {

Outcome<AudioClip> AudioClip::fromSamples(std::string name, std::int32_t sampleRate,
                                          std::int32_t channelCount, std::vector<float> samples) {
    const auto fail = [&](const std::string& what) {
        return Outcome<AudioClip>::failure("audio clip " + name + ": " + what);
    };
    if (channelCount != 1 && channelCount != 2) {
        return fail(std::to_string(channelCount) + " channels; only mono and stereo are supported");
    }
    if (sampleRate < 1 || sampleRate > kMaxSampleRate) {
        return fail("sample rate " + std::to_string(sampleRate) + " is outside 1 to " +
                    std::to_string(kMaxSampleRate));
    }
    // The channel check above keeps this divisor from being zero. An empty vector passes and gives
    // a clip of zero frames.
    if (samples.size() % static_cast<std::size_t>(channelCount) != 0) {
        return fail("the samples do not fill whole frames");
    }
    // `fail` refers to `name`, so the name is moved away only after the last check.
    return AudioClip(std::move(name), sampleRate, channelCount, std::move(samples));
}

}  // namespace engine
