#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dungeon {

/// The 64-bit Mersenne Twister (MT19937-64): from one seed, the same sequence of numbers as
/// every standard implementation of it. Drawing is a table read and four shifts; the table is
/// renewed out of line once every 312 draws, which keeps the common path small enough to
/// inline into its callers.
class MersenneTwister64 {
  public:
    explicit MersenneTwister64(std::uint64_t seed);

    std::uint64_t operator()() {
        if (next_ == kStateSize) {
            renew();
        }
        std::uint64_t value = state_[next_++];
        value ^= (value >> 29) & 0x5555555555555555ULL;
        value ^= (value << 17) & 0x71D67FFFEDA60000ULL;
        value ^= (value << 37) & 0xFFF7EEE000000000ULL;
        value ^= value >> 43;
        return value;
    }

  private:
    static constexpr std::size_t kStateSize = 312;

    void renew();

    std::array<std::uint64_t, kStateSize> state_;
    std::size_t next_ = kStateSize;
};

}  // namespace dungeon
