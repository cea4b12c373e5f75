#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "dungeon/random_source.h"

namespace dungeon::testing {

/// Bounds of one draw as the generator asked for them.
struct DrawBounds {
    std::int32_t min;
    std::int32_t max;
    bool operator==(const DrawBounds&) const = default;
};

inline void PrintTo(const DrawBounds& b, std::ostream* os) {
    *os << "[" << b.min << ", " << b.max << ")";
}

/// Returns chosen values in order and records every draw's bounds; once the script runs out
/// it returns the lower bound. A scripted value outside its draw's bounds fails the test.
class ScriptedRandomSource final : public RandomSource {
  public:
    explicit ScriptedRandomSource(std::vector<std::int32_t> values = {})
        : script(std::move(values)) {}

    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        draws.push_back({minInclusive, maxExclusive});
        if (next >= script.size()) {
            return minInclusive;
        }
        const std::int32_t value = script[next++];
        const bool inBounds = minInclusive == maxExclusive
                                  ? value == minInclusive
                                  : (value >= std::min(minInclusive, maxExclusive) &&
                                     value < std::max(minInclusive, maxExclusive));
        EXPECT_TRUE(inBounds) << "scripted " << value << " for [" << minInclusive << ", "
                              << maxExclusive << ")";
        return value;
    }

    std::vector<DrawBounds> draws;

  private:
    std::vector<std::int32_t> script;
    std::size_t next = 0;
};

}  // namespace dungeon::testing
