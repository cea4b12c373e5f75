#include "level/walls/step_grouping.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <limits>
#include <numeric>

namespace level {

namespace {

/// Digits of at most this many bits: a pass then writes to few enough places at once for the
/// write buffers and the address translation cache to keep up on large lists.
constexpr int kMaxDigitBits = 8;

/// Stable least-significant-digit radix sort of `values` by their bits from `lowBit` up to
/// `lowBit + keyBits`, in as few passes as digits of kMaxDigitBits allow.
void radixSortByBits(std::vector<std::uint64_t>& values, int lowBit, int keyBits) {
    const int passes = (keyBits + kMaxDigitBits - 1) / kMaxDigitBits;
    if (passes == 0) {
        return;
    }
    const int digitBits = (keyBits + passes - 1) / passes;
    const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
    std::vector<std::size_t> start(std::size_t{1} << digitBits);
    std::vector<std::uint64_t> scratch(values.size());
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = lowBit + pass * digitBits;
        std::fill(start.begin(), start.end(), std::size_t{0});
        for (const std::uint64_t value : values) {
            ++start[(value >> shift) & digitMask];
        }
        std::exclusive_scan(start.begin(), start.end(), start.begin(), std::size_t{0});
        for (const std::uint64_t value : values) {
            scratch[start[(value >> shift) & digitMask]++] = value;
        }
        values.swap(scratch);
    }
}

StepGroups groupedByComparison(std::span<const GridPoint> steps) {
    StepGroups groups;
    groups.records.resize(steps.size());
    std::iota(groups.records.begin(), groups.records.end(), std::uint32_t{0});
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return steps[a].z != steps[b].z ? steps[a].z < steps[b].z : steps[a].x < steps[b].x;
    };
    std::stable_sort(groups.records.begin(), groups.records.end(), before);
    for (std::uint32_t i = 1; i <= groups.records.size(); ++i) {
        if (i == groups.records.size() || before(groups.records[i - 1], groups.records[i])) {
            groups.ends.push_back(i);
        }
    }
    return groups;
}

int bitsFor(std::uint64_t largestValue) { return static_cast<int>(std::bit_width(largestValue)); }

}  // namespace

StepGroups groupRecordsByStep(std::span<const GridPoint> steps) {
    assert(steps.size() < std::numeric_limits<std::uint32_t>::max());
    if (steps.empty()) {
        return {};
    }
    const auto [minX, maxX] = std::minmax_element(
        steps.begin(), steps.end(), [](GridPoint a, GridPoint b) { return a.x < b.x; });
    const auto [minZ, maxZ] = std::minmax_element(
        steps.begin(), steps.end(), [](GridPoint a, GridPoint b) { return a.z < b.z; });
    const int xBits = bitsFor(static_cast<std::uint64_t>(std::int64_t{maxX->x} - minX->x));
    const int keyBits = xBits + bitsFor(static_cast<std::uint64_t>(std::int64_t{maxZ->z} - minZ->z));
    if (keyBits > 32) {
        // Steps scattered over more than four billion grid points: no real level, but defined.
        return groupedByComparison(steps);
    }

    // One word per record: the step's place in the rectangle the steps cover above, the
    // record's position below, so that sorting by the upper half keeps each step's records in
    // their order.
    std::vector<std::uint64_t> packed(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto x = static_cast<std::uint64_t>(std::int64_t{steps[i].x} - minX->x);
        const auto z = static_cast<std::uint64_t>(std::int64_t{steps[i].z} - minZ->z);
        packed[i] = ((z << xBits | x) << 32) | i;
    }
    radixSortByBits(packed, 32, keyBits);

    StepGroups groups;
    groups.records.resize(packed.size());
    for (std::uint32_t i = 0; i < packed.size(); ++i) {
        groups.records[i] = static_cast<std::uint32_t>(packed[i]);
        if (i + 1 == packed.size() || (packed[i] >> 32) != (packed[i + 1] >> 32)) {
            groups.ends.push_back(i + 1);
        }
    }
    return groups;
}

}  // namespace level
