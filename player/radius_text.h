#pragma once

#include <string>

namespace player {

/// A radius as the heads-up display and the overlay show it: one decimal ("0.5", "10.0").
/// Values that are no numbers read "-".
std::string radiusText(float radius);

}  // namespace player
