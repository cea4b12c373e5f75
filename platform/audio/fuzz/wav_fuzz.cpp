// Fuzz target: any bytes given to the WAV decoder give a clip or a refusal, never a read
// outside the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::decodeWav(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    return 0;
}
