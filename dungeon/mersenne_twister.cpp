/*
 * Fills the state table from one seed and renews it in place as a whole, while operator() draws
 * from it; next_ starts at kStateSize, so the first draw renews before it reads.
 */
#include "dungeon/mersenne_twister.h"

namespace dungeon {
namespace {

constexpr std::size_t kShift = 156;
constexpr std::uint64_t kUpperBits = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLowerBits = ~kUpperBits;
constexpr std::uint64_t kTwist = 0xB5026F5AA96619E9ULL;

// 0 - (joined & 1) is all ones when joined is odd and 0 when it is even, so kTwist applies only if
// the shift drops a 1.
std::uint64_t twisted(std::uint64_t upper, std::uint64_t lower, std::uint64_t far) {
    const std::uint64_t joined = (upper & kUpperBits) | (lower & kLowerBits);
    // Without a branch, so that the renewal loops vectorise.
    return far ^ (joined >> 1) ^ (kTwist & (0 - (joined & 1)));
}

}  // namespace

MersenneTwister64::MersenneTwister64(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < kStateSize; ++i) {
        const std::uint64_t previous = state_[i - 1];
        state_[i] = 6364136223846793005ULL * (previous ^ (previous >> 62)) + i;
    }
}

void MersenneTwister64::renew() {
    // Three stretches, so that no index wraps inside a loop.
    std::size_t i = 0;
    for (; i < kStateSize - kShift; ++i) {
        state_[i] = twisted(state_[i], state_[i + 1], state_[i + kShift]);
    }
    // From i = 156 on, the far word is state_[i - 156], which this pass has already renewed, so
    // the loops must run in ascending order.
    for (; i < kStateSize - 1; ++i) {
        state_[i] = twisted(state_[i], state_[i + 1], state_[i + kShift - kStateSize]);
    }
    state_[i] = twisted(state_[i], state_[0], state_[kShift - 1]);
    next_ = 0;
}

}  // namespace dungeon
