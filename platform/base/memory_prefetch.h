#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Asks for the cache line that holds `address`. Only a hint: the memory is not read and need
/// not be valid.
inline void prefetchLine(const void* address) {
#if defined(__x86_64__)
    // Spelled out: the compiler drops __builtin_prefetch from a loop it finds free of side
    // effects, which a loop over a run of lines of unknown length is.
    asm volatile("prefetcht0 (%0)" : : "r"(address));
#else
    __builtin_prefetch(address);
#endif
}

/// Asks for the cache lines of `bytes` bytes from `start` (null: nothing) ahead of their use,
/// so that the waits for memory scattered over the heap overlap instead of adding up.
inline void prefetchBytes(const void* start, std::size_t bytes) {
    constexpr std::uintptr_t kCacheLine = 64;
    if (start == nullptr || bytes == 0)
        return;
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(kCacheLine - 1);
    const auto last = reinterpret_cast<std::uintptr_t>(start) + bytes - 1;
    for (std::uintptr_t line = first; line <= last; line += kCacheLine)
        prefetchLine(reinterpret_cast<const void*>(line));
}

/// The same for one object.
template <typename T>
inline void prefetchObject(const T* object) {
    prefetchBytes(object, sizeof(T));
}

}  // namespace engine
