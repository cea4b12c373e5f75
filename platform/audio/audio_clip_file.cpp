#include "platform/audio/audio_clip_file.h"

#include <fstream>
#include <vector>

#include "platform/audio/ogg_vorbis_decoder.h"
#include "platform/audio/wav_decoder.h"

namespace engine {
namespace {

bool startsWith(const std::vector<std::uint8_t>& bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

}  // namespace

Outcome<AudioClip> loadAudioClip(const std::filesystem::path& file, std::string name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return Outcome<AudioClip>::failure("cannot read sound file " + file.string() + ": " +
                                           error.message());
    }
    if (size > kMaxAudioFileBytes) {
        return Outcome<AudioClip>::failure("sound file " + file.string() + " is larger than " +
                                           std::to_string(kMaxAudioFileBytes) + " bytes");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return Outcome<AudioClip>::failure("cannot read sound file " + file.string());
    }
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
