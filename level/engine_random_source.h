#pragma once

#include <cstdint>

#include "dungeon/random_source.h"
#include "platform/random/random.h"

namespace level {

/// Lets the layout generator draw from the engine's one random stream, so that a run started
/// with a seed builds the same dungeon again and the generator keeps no stream of its own.
class EngineRandomSource final : public dungeon::RandomSource {
  public:
    /// `random` must outlive the source (the engine's generator outlives every handler).
    explicit EngineRandomSource(engine::Random& random) : random_(random) {}

    /// Both sides agree on the rule: equal bounds give the lower one, reversed bounds swap.
    std::int32_t range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        return random_.range(minInclusive, maxExclusive);
    }

  private:
    engine::Random& random_;
};

}  // namespace level
