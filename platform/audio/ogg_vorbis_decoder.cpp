#include "platform/audio/ogg_vorbis_decoder.h"

#include <climits>
#include <memory>

#include "platform/audio/ogg_page_check.h"

// libstb carries the implementation; this file only needs the declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

// Frames decoded per call; small enough for the stack, large enough to be quick.
constexpr int kChunkFrames = 4096;

}  // namespace

Outcome<AudioClip> decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    const auto fail = [&](const std::string& what) {
        return Outcome<AudioClip>::failure("Ogg Vorbis file " + name + ": " + what);
    };
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return fail("too large");
    }
    if (std::optional<std::string> problem = checkOggPages(bytes)) {
        return fail(*problem);
    }
    int error = 0;
    const std::unique_ptr<stb_vorbis, VorbisCloser> decoder(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!decoder) {
        return fail("not a readable Ogg Vorbis stream (decoder error " + std::to_string(error) +
                    ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels != 1 && info.channels != 2) {
        return fail(std::to_string(info.channels) +
                    " channels; only mono and stereo are supported");
    }
    if (info.sample_rate < 1u ||
        info.sample_rate > static_cast<unsigned int>(AudioClip::kMaxSampleRate)) {
        return fail("sample rate " + std::to_string(info.sample_rate) + " is outside 1 to " +
                    std::to_string(AudioClip::kMaxSampleRate));
    }

    // Decoding until the stream runs dry rather than trusting the length in the last page,
    // which a damaged or cut file may state wrongly.
    std::vector<float> samples;
    float chunk[kChunkFrames * 2];
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            decoder.get(), info.channels, chunk, kChunkFrames * info.channels);
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), chunk,
                       chunk + static_cast<std::ptrdiff_t>(frames) * info.channels);
    }
    if (const int streamError = stb_vorbis_get_error(decoder.get()); streamError != 0) {
        return fail("damaged stream (decoder error " + std::to_string(streamError) + ")");
    }
    return AudioClip::fromSamples(std::move(name), static_cast<std::int32_t>(info.sample_rate),
                                  info.channels, std::move(samples));
}

}  // namespace engine
