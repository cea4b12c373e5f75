#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/outcome.h"

namespace engine {

/// A decoded sound, ready to play: interleaved float samples in [-1, 1].
class AudioClip {
  public:
    /// Highest sample rate accepted from a file; unit: frames per second.
    static constexpr std::int32_t kMaxSampleRate = 384000;

    /// Checks the shape: 1 or 2 channels, a sample rate from 1 to kMaxSampleRate, and a whole
    /// number of frames (one sample per channel each) in `samples`.
    static Outcome<AudioClip> fromSamples(std::string name, std::int32_t sampleRate,
                                          std::int32_t channelCount, std::vector<float> samples);

    /// The asset name the clip was loaded under; named in audio records and messages.
    const std::string& name() const { return name_; }
    /// Unit: frames per second.
    std::int32_t sampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo, left first).
    std::int32_t channelCount() const { return channelCount_; }
    std::size_t frameCount() const {
        return samples_.size() / static_cast<std::size_t>(channelCount_);
    }
    /// Unit: s.
    double lengthSeconds() const { return static_cast<double>(frameCount()) / sampleRate_; }
    /// Interleaved by frame: [frame0 left, frame0 right, frame1 left, ...] for stereo.
    const std::vector<float>& samples() const { return samples_; }

  private:
    AudioClip(std::string name, std::int32_t sampleRate, std::int32_t channelCount,
              std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channelCount_(channelCount),
          samples_(std::move(samples)) {}

    std::string name_;
    std::int32_t sampleRate_;
    std::int32_t channelCount_;
    std::vector<float> samples_;
};

}  // namespace engine
