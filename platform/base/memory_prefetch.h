#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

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

/// The same for one object. The object's size is known, so the lines are asked for at fixed
/// offsets without a loop: one a line from its first byte and one at its last byte, which
/// between them touch every line it spans wherever it starts.
template <typename T>
inline void prefetchObject(const T* object) {
    constexpr std::size_t kCacheLine = 64;
    constexpr std::size_t kFullLines = (sizeof(T) - 1) / kCacheLine + 1;
    if (object == nullptr)
        return;
    const auto* start = reinterpret_cast<const unsigned char*>(object);
    const auto askForLines = [start]<std::size_t... line>(std::index_sequence<line...>) {
        (prefetchLine(start + line * kCacheLine), ...);
    };
    askForLines(std::make_index_sequence<kFullLines>{});
    prefetchLine(start + sizeof(T) - 1);
}

}  // namespace engine
