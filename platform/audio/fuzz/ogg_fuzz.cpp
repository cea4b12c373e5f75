// Fuzz target: any bytes given to the Ogg Vorbis decoder give a clip or a refusal, never a
// read outside the input.
#include <span>

#include "platform/audio/ogg_vorbis_decoder.h"
#include "platform/testing/fuzz_target.h"

GLOOM_FUZZ_TARGET(OggVorbis) {
    (void)engine::decodeOggVorbis(std::span<const std::uint8_t>(data, size), "fuzz.ogg");
    return 0;
}
