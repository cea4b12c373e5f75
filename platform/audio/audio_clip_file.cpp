/*
 * Reads a sound file whole, within the size limit, and picks the decoder by its leading bytes.
 */
#include "platform/audio/audio_clip_file.h"

#include <vector>

#include "platform/files/whole_file.h"

#include "platform/audio/ogg_vorbis_decoder.h"
#include "platform/audio/wav_decoder.h"

namespace engine {
namespace {

// The size test comes first because std::equal would otherwise read past the end of a short or
// empty file. The cast makes the comparison independent of whether char is signed.
bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

}  // namespace

Outcome<AudioClip> loadAudioClip(const std::filesystem::path& file, std::string name) {
    const auto read = readWholeFile(file, kMaxAudioFileBytes);
    if (!read)
        return Outcome<AudioClip>::failure("sound file " + file.string() + " " + read.error());
    // The decoders take unsigned bytes, so the content is copied once.
    const std::vector<std::uint8_t> bytes(read.value().begin(), read.value().end());
    if (startsWith(bytes, "RIFF")) {
        return decodeWav(bytes, std::move(name));
    }
    if (startsWith(bytes, "OggS")) {
        return decodeOggVorbis(bytes, std::move(name));
    }
    return Outcome<AudioClip>::failure("sound file " + file.string() +
                                       " is neither WAV nor Ogg Vorbis");
}

}  // namespace engine
