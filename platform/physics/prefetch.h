#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Asks the processor to bring the cache lines holding the `bytes` from `address` on into its
/// cache, to be read (or written) soon. A hint, which changes nothing but how long the later
/// reads wait: walks over records scattered on the heap ask for those a few turns ahead, so
/// that their waits overlap instead of adding up.
template <bool kForWriting = false>
inline void prefetch(const void* address, std::size_t bytes) {
    constexpr std::uintptr_t kCacheLine = 64;
    const auto start = reinterpret_cast<std::uintptr_t>(address);
    for (std::uintptr_t line = start & ~(kCacheLine - 1); line < start + bytes; line += kCacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line), kForWriting ? 1 : 0);
}

}  // namespace engine
