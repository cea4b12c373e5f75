// Fuzz target: any bytes given to the WAV decoder give a clip or a refusal, never a read
// outside the input.
#include <span>

#include "platform/audio/wav_decoder.h"
#include "platform/testing/fuzz_target.h"

GLOOM_FUZZ_TARGET(Wav) {
    (void)engine::decodeWav(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    return 0;
}
