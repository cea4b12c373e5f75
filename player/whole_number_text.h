#pragma once

#include <string>

namespace player {

/// `value` as a whole number in decimal, rounded half away from zero (2.5 gives "3", -2.5
/// "-3"), with no decimal point and no group separators. A value that rounds to zero reads
/// "0", without a sign; "NaN", "Infinity" and "-Infinity" stand for the values that are no
/// numbers.
std::string wholeNumberText(float value);

}  // namespace player
