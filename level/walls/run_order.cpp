#include "level/walls/run_order.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>
#include <numeric>
#include <vector>

namespace level {

namespace {

/// Digits of at most this many bits: a pass then writes to 4096 places at once, few enough
/// for the second-level cache and address translation cache to hold every place it writes to.
constexpr int kMaxDigitBits = 12;

/// How runs are keyed: line and start as offsets from the lowest ones, the line above.
struct RunKey {
    std::int64_t lineBase;
    std::int64_t startBase;
    int startBits;

    std::uint32_t operator()(const StepRun& run) const {
        const auto line = static_cast<std::uint64_t>(run.line - lineBase);
        const auto start = static_cast<std::uint64_t>(run.start - startBase);
        return static_cast<std::uint32_t>(line << startBits | start);
    }
};

int bitsFor(std::int64_t lowest, std::int64_t highest) {
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(highest - lowest)));
}

std::unique_ptr<PlacedRun[]> placedInOrder(std::span<const StepRun> runs) {
    auto placed = std::make_unique_for_overwrite<PlacedRun[]>(runs.size());
    for (std::uint32_t i = 0; i < runs.size(); ++i) {
        placed[i] = {runs[i], i};
    }
    return placed;
}

/// Stable least-significant-digit radix sort by the lowest `keyBits` bits of the key. The
/// counts of every digit are taken in one pass, and the first pass reads the runs where they
/// are, so that the data is read once more than there are passes.
std::unique_ptr<PlacedRun[]> radixSorted(std::span<const StepRun> runs, int keyBits,
                                         const RunKey& keyOf) {
    const int passes = (keyBits + kMaxDigitBits - 1) / kMaxDigitBits;
    if (passes == 0) {
        return placedInOrder(runs);
    }
    const int digitBits = (keyBits + passes - 1) / passes;
    const std::uint32_t digitMask = (std::uint32_t{1} << digitBits) - 1;
    const std::size_t digits = std::size_t{1} << digitBits;
    std::vector<std::uint32_t> starts(digits * static_cast<std::size_t>(passes), 0);
    for (const StepRun& run : runs) {
        const std::uint32_t key = keyOf(run);
        for (int pass = 0; pass < passes; ++pass) {
            ++starts[static_cast<std::size_t>(pass) * digits +
                     ((key >> (pass * digitBits)) & digitMask)];
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        const auto counts = starts.begin() +
                            static_cast<std::ptrdiff_t>(pass) * static_cast<std::ptrdiff_t>(digits);
        std::exclusive_scan(counts, counts + static_cast<std::ptrdiff_t>(digits), counts,
                            std::uint32_t{0});
    }

    auto sorted = std::make_unique_for_overwrite<PlacedRun[]>(runs.size());
    for (std::uint32_t i = 0; i < runs.size(); ++i) {
        sorted[starts[keyOf(runs[i]) & digitMask]++] = {runs[i], i};
    }
    if (passes == 1) {
        return sorted;
    }
    auto scratch = std::make_unique_for_overwrite<PlacedRun[]>(runs.size());
    for (int pass = 1; pass < passes; ++pass) {
        std::uint32_t* const next = &starts[static_cast<std::size_t>(pass) * digits];
        const int shift = pass * digitBits;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const PlacedRun& placed = sorted[i];
            scratch[next[(keyOf(placed.run) >> shift) & digitMask]++] = placed;
        }
        sorted.swap(scratch);
    }
    return sorted;
}

}  // namespace

std::unique_ptr<PlacedRun[]> runsByLineAndStart(std::span<const StepRun> runs) {
    assert(runs.size() < std::numeric_limits<std::uint32_t>::max());
    if (runs.empty()) {
        return placedInOrder(runs);
    }
    std::int32_t minLine = runs.front().line;
    std::int32_t maxLine = minLine;
    std::int32_t minStart = runs.front().start;
    std::int32_t maxStart = minStart;
    for (const StepRun& run : runs) {
        minLine = std::min(minLine, run.line);
        maxLine = std::max(maxLine, run.line);
        minStart = std::min(minStart, run.start);
        maxStart = std::max(maxStart, run.start);
    }
    const int startBits = bitsFor(minStart, maxStart);
    const int keyBits = startBits + bitsFor(minLine, maxLine);
    if (keyBits > 32) {
        // Runs scattered over more than four billion grid points: no real level, but defined.
        auto placed = placedInOrder(runs);
        std::stable_sort(placed.get(), placed.get() + runs.size(),
                         [](const PlacedRun& a, const PlacedRun& b) {
                             return a.run.line != b.run.line ? a.run.line < b.run.line
                                                             : a.run.start < b.run.start;
                         });
        return placed;
    }
    return radixSorted(runs, keyBits, RunKey{minLine, minStart, startBits});
}

}  // namespace level
