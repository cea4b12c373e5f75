/*
 * Turns the bytes of a WAV file into an AudioClip of float samples. decodeWav checks the RIFF
 * header, walks the chunks once and remembers the first format chunk and the first data chunk,
 * then checks the two against each other and converts the samples. Views into the caller's bytes
 * are used until that conversion, so nothing is copied for a file that is rejected. A problem
 * found on the way ends the decoding with a failed Outcome that names the file.
 */
#include "platform/audio/wav_decoder.h"

#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// A four-byte tag and a four-byte size. The size counts only the bytes after these eight.
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kRiffHeaderSize = 12;
// Just enough to reach the end of the bits per sample, the last field read, at offset 14.
constexpr std::size_t kFormatChunkMinimum = 16;
constexpr std::size_t kExtensibleFormatSize = 40;  // with the sub-format GUID at offset 24

// Reads little-endian whatever the host's byte order: 0x34 0x12 gives 0x1234. The caller must make
// sure that both bytes exist.
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened to unsigned before its shift, so that a high top byte does not land in the
// sign bit of an int.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool hasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return bytes.size() >= at + 4 &&
           std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Returns the problem, or nullopt when the format is usable; on a problem the fields may be only
// partly filled.
std::optional<std::string> readFormat(std::span<const std::uint8_t> chunk, Format& format) {
    if (chunk.size() < kFormatChunkMinimum) {
        return "the format chunk is too short";
    }
    std::uint16_t tag = readU16(chunk, 0);
    if (tag == kFormatExtensible) {
        if (chunk.size() < kExtensibleFormatSize) {
            return "the extensible format chunk is too short";
        }
        tag = readU16(chunk, 24);  // the first two bytes of the sub-format GUID
    }
    if (tag != kFormatPcm) {
        return "compressed WAV data (format " + std::to_string(tag) +
               ") is not supported; use uncompressed PCM or Ogg Vorbis";
    }
    format.channels = readU16(chunk, 2);
    format.sampleRate = readU32(chunk, 4);
    format.blockAlign = readU16(chunk, 12);
    format.bitsPerSample = readU16(chunk, 14);
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return std::to_string(format.bitsPerSample) + "-bit samples are not supported; use 8 or 16";
    }
    // For 16-bit stereo the block is 2 * 16 / 8 = 4 bytes. Passing this check also means
    // blockAlign is not 0, which decodeWav needs when it divides by it.
    if (format.channels == 0 || format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return "the format chunk's block size does not match its channels and sample size";
    }
    return std::nullopt;
}

// Keeps the samples in file order, channels interleaved, and maps them to the range from -1 up to
// just below 1.
std::vector<float> convertSamples(std::span<const std::uint8_t> data, const Format& format) {
    std::vector<float> samples;
    if (format.bitsPerSample == 8) {
        samples.reserve(data.size());
        for (std::uint8_t byte : data) {  // 8-bit WAV is unsigned with 128 as silence
            // Byte 0 gives -1, 128 gives 0 and 255 gives 127 / 128.
            samples.push_back(static_cast<float>(static_cast<int>(byte) - 128) / 128.0f);
        }
        return samples;
    }
    samples.reserve(data.size() / 2);
    for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
        // The cast brings back the sign: 0xFFFF becomes -1, not 65535.
        const auto value = static_cast<std::int16_t>(readU16(data, at));
        samples.push_back(static_cast<float>(value) / 32768.0f);
    }
    return samples;
}

}  // namespace

Outcome<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    const auto fail = [&](const std::string& what) {
        return Outcome<AudioClip>::failure("WAV file " + name + ": " + what);
    };
    if (bytes.size() < kRiffHeaderSize || !hasTag(bytes, 0, "RIFF") || !hasTag(bytes, 8, "WAVE")) {
        return fail("not a RIFF WAVE file");
    }
    // Bytes past the RIFF size are not part of the file (some tools append tags there).
    const std::uint64_t riffEnd = std::uint64_t{readU32(bytes, 4)} + kChunkHeaderSize;
    // The sum is held in 64 bits because a size field near its maximum would wrap in 32 and pass
    // this check.
    if (riffEnd > bytes.size()) {
        return fail("the file is truncated (the header promises " + std::to_string(riffEnd) +
                    " bytes, " + std::to_string(bytes.size()) + " are there)");
    }
    const std::span<const std::uint8_t> riff = bytes.first(static_cast<std::size_t>(riffEnd));

    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = kRiffHeaderSize;
    // Fewer than eight bytes left over end the walk without an error. A RIFF size too small for
    // any chunk also ends it here, and the missing format is reported below.
    while (at + kChunkHeaderSize <= riff.size()) {
        const std::uint64_t size = readU32(riff, at + 4);
        const std::size_t body = at + kChunkHeaderSize;
        // Compares with what is left instead of adding size to body; the loop condition keeps body
        // within riff, so the subtraction cannot wrap.
        if (size > riff.size() - body) {
            return fail("a chunk runs past the end of the file");
        }
        const std::span<const std::uint8_t> chunk =
            riff.subspan(body, static_cast<std::size_t>(size));
        // Only the first chunk of each kind counts; repeated and unknown ones are skipped. Either
        // may come first, so the samples are converted after the loop.
        if (hasTag(riff, at, "fmt ") && !format) {
            format = Format{};
            if (std::optional<std::string> problem = readFormat(chunk, *format)) {
                return fail(*problem);
            }
        } else if (hasTag(riff, at, "data") && !data) {
            data = chunk;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14. If the last pad byte is absent, the
        // position ends one past the data and the loop stops.
        at = body + static_cast<std::size_t>(size) +
             static_cast<std::size_t>(size % 2);  // chunks are padded to even sizes
    }
    if (!format) {
        return fail("no format chunk");
    }
    if (!data) {
        return fail("no data chunk");
    }
    // With 4-byte blocks, 10 bytes of data are refused, while an empty data chunk passes.
    if (data->size() % format->blockAlign != 0) {
        return fail("the data chunk ends inside a sample frame");
    }
    // Must come before the cast to a signed 32-bit value below, which the largest values of the
    // field would not fit.
    if (format->sampleRate < 1 || format->sampleRate > AudioClip::kMaxSampleRate) {
        return fail("sample rate " + std::to_string(format->sampleRate) + " is outside 1 to " +
                    std::to_string(AudioClip::kMaxSampleRate));
    }
    return AudioClip::fromSamples(std::move(name), static_cast<std::int32_t>(format->sampleRate),
                                  format->channels, convertSamples(*data, *format));
}

}  // namespace engine
