#include "player/radius_text.h"

#include <cmath>
#include <cstdio>

namespace player {

std::string radiusText(float radius) {
    if (!std::isfinite(radius))
        return "-";
    // A float has at most 39 digits before the point.
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(radius));
    return text;
}

}  // namespace player
