#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Integer helpers that keep every grid computation defined for any 32-bit input: sums and
// differences are taken in 64 bits and clamped back, float results are truncated toward zero
// and clamped. For values that fit they equal the plain operations.
namespace dungeon {

constexpr std::int32_t kGridMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kGridMax = std::numeric_limits<std::int32_t>::max();

/// Clamps a 64-bit value into the 32-bit grid range.
constexpr std::int32_t clampToGrid(std::int64_t value) {
    if (value < kGridMin) {
        return kGridMin;
    }
    if (value > kGridMax) {
        return kGridMax;
    }
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return clampToGrid(std::int64_t{a} + std::int64_t{b});
}

constexpr std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    return clampToGrid(std::int64_t{a} - std::int64_t{b});
}

/// Truncates toward zero and clamps into the grid range; NaN gives 0.
inline std::int32_t truncateToGrid(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exactly representable; anything at or beyond it (or below -2^31) is clamped.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) {
        return kGridMax;
    }
    if (value <= -kLimit) {
        return kGridMin;
    }
    return static_cast<std::int32_t>(value);
}

/// The middle of two grid values: their integer sum converted to float, halved in single
/// precision and truncated toward zero, so a sum of -3 gives -1.
inline std::int32_t middleOf(std::int64_t a, std::int64_t b) {
    return truncateToGrid(static_cast<float>(a + b) / 2.0f);
}

}  // namespace dungeon
