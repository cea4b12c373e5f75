#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/walls/grid_point.h"

namespace level {

/// The records of a list of steps, grouped by step.
struct StepGroups {
    /// The positions 0 .. n - 1 of the records, reordered so that the records of one step are
    /// next to each other and, within a step, in their original order. The steps themselves
    /// come in no order a caller may rely on.
    std::vector<std::uint32_t> records;
    /// For each step, one past its last place in `records`; ascending, the last is n.
    std::vector<std::uint32_t> ends;
};

/// Groups the records of `steps` by step. Radix-sorts one packed word per record in two or
/// three passes over the data, so the time per record stays flat from a small level to a huge
/// one, where looking each record up in a table as it arrives would miss the cache on nearly
/// every step of a large level. [Limit: steps.size() < 2^32]
StepGroups groupRecordsByStep(std::span<const GridPoint> steps);

}  // namespace level
