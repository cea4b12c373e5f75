// Declares a fuzz target: one function over one input, the body following the macro.
//
//     GLOOM_FUZZ_TARGET(wav) {
//         (void)decodeWav(std::span<const std::uint8_t>(data, size), "fuzz.wav");
//         return 0;
//     }
//
// Built with libFuzzer (GLOOM_FUZZ) it is the fuzzer's entry point. In every other build it
// is a test case of the suite, FuzzCorpus.<name>, that runs the body once over every input in
// the target's corpus folder (GLOOM_FUZZ_CORPUS, set by gloom_add_fuzz_target), so that each
// input, every crash once found among them, keeps passing.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef GLOOM_FUZZ

#define GLOOM_FUZZ_TARGET(name) \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)

#else

#include <gtest/gtest.h>

namespace engine {

/// The body of a fuzz target, run on `size` bytes at `data`.
using FuzzTarget = int (*)(const std::uint8_t* data, std::size_t size);

/// Runs `target` on each file of the folder `corpus`, in name order, each in a buffer of exactly
/// its size (so that a read past the end is caught by the address sanitizer).
void replayFuzzCorpus(const char* corpus, FuzzTarget target);

}  // namespace engine

#define GLOOM_FUZZ_TARGET(name)                                              \
    static int name##FuzzTarget(const std::uint8_t* data, std::size_t size); \
    TEST(FuzzCorpus, name) {                                                 \
        engine::replayFuzzCorpus(GLOOM_FUZZ_CORPUS, &name##FuzzTarget);      \
    }                                                                        \
    static int name##FuzzTarget(const std::uint8_t* data, std::size_t size)

#endif
