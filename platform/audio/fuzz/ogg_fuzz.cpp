// Fuzz target: any bytes given to the Ogg Vorbis decoder give a clip or a refusal, never a
// read outside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/ogg_vorbis_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::decodeOggVorbis(std::span<const std::uint8_t>(data, size), "fuzz.ogg");
    return 0;
}
