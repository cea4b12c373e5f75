#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace level {

/// Unit steps along one grid line: the steps that begin at `start`, `start + 1`, ...,
/// `end - 1` of the line `line`. Empty when `end <= start`. A plain value, left unset by
/// default so that large buffers of runs are filled once rather than zeroed first.
struct StepRun {
    std::int32_t line;
    std::int32_t start;
    std::int32_t end;
};

/// A run with its position in the list it came from.
struct PlacedRun {
    StepRun run;
    std::uint32_t position;
};

/// As many runs as `runs` holds, ordered by line, then by start, and runs with the same line
/// and start in their original order, each with its position in `runs`.
///
/// Radix-sorts the runs themselves, so that whoever walks the result reads memory in order, in
/// two passes when the lines and the starts together span no more than 2^24 grid points (up to
/// a level of four thousand units a side) and three up to 2^32: the cost per run stays about
/// flat from a room to a huge level. Runs scattered wider are put in the same order by a
/// comparison sort. [Limit: runs.size() < 2^32]
std::unique_ptr<PlacedRun[]> runsByLineAndStart(std::span<const StepRun> runs);

}  // namespace level
