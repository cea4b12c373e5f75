#include "player/whole_number_text.h"

#include <cmath>
#include <cstdio>

namespace player {

std::string wholeNumberText(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    const double rounded = std::round(static_cast<double>(value));  // halves away from zero
    if (rounded == 0.0)
        return "0";  // also for -0.4 and -0: a player reads no "-0"
    // Every float is below 1e39, so 40 digits and a sign always fit.
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.0f", rounded);
    return digits;
}

}  // namespace player
