#include "level/walls/step_lists.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

namespace level {

void StepLists::record(StepRun run) {
    if (run.start >= run.end) {
        return;
    }
    runs_.push_back(run);
    records_ += std::int64_t{run.end} - run.start;
    settled_ = false;
}

void StepLists::settle() const {
    if (settled_) {
        return;
    }
    silenced_.clear();
    doorways_.clear();
    SweepScratch scratch;
    const std::unique_ptr<PlacedRun[]> sorted = runsByLineAndStart(runs_);
    const std::span<const PlacedRun> ordered(sorted.get(), runs_.size());
    // A cluster is a stretch of one line that runs cover without a gap and with at least one
    // step recorded twice; nearly every run is a cluster of its own and needs nothing.
    for (std::size_t first = 0; first < ordered.size();) {
        const StepRun& opening = ordered[first].run;
        std::int32_t reach = opening.end;
        std::size_t last = first + 1;
        while (last < ordered.size() && ordered[last].run.line == opening.line &&
               ordered[last].run.start < reach) {
            reach = std::max(reach, ordered[last].run.end);
            ++last;
        }
        if (last - first > 1) {
            resolveOverlaps(ordered.subspan(first, last - first), scratch);
        }
        first = last;
    }
    // Each run lies in one cluster, which gives its stretches in order of step.
    std::vector<std::uint32_t> counts;
    putInRecordOrder(silenced_, counts);
    putInRecordOrder(doorways_, counts);
    putInRecordOrder(scratch.doorStretches, counts);
    silencedSteps_ = 0;
    for (const Stretch& stretch : silenced_) {
        silencedSteps_ += std::int64_t{stretch.to} - stretch.from;
    }
    doors_ = stepsOf(scratch.doorStretches);
    settled_ = true;
}

void StepLists::resolveOverlaps(std::span<const PlacedRun> cluster, SweepScratch& scratch) const {
    // A sweep along the line: at each start or end the set of runs covering the steps changes;
    // between two such places every step has the same records, in the order of their runs.
    auto& ends = scratch.ends;
    auto& covering = scratch.covering;
    ends.clear();
    covering.clear();
    for (const PlacedRun& placed : cluster) {
        ends.emplace_back(placed.run.end, placed.position);
    }
    std::sort(ends.begin(), ends.end());

    std::size_t nextStart = 0;
    std::size_t nextEnd = 0;
    std::int32_t at = cluster.front().run.start;
    while (nextEnd < ends.size()) {
        while (nextEnd < ends.size() && ends[nextEnd].first == at) {
            covering.erase(
                std::lower_bound(covering.begin(), covering.end(), ends[nextEnd].second));
            ++nextEnd;
        }
        while (nextStart < cluster.size() && cluster[nextStart].run.start == at) {
            const std::uint32_t run = cluster[nextStart].position;
            covering.insert(std::lower_bound(covering.begin(), covering.end(), run), run);
            ++nextStart;
        }
        if (nextEnd == ends.size()) {
            break;
        }
        std::int32_t next = ends[nextEnd].first;
        if (nextStart < cluster.size()) {
            next = std::min(next, cluster[nextStart].run.start);
        }
        const std::size_t count = covering.size();
        if (count > 1) {
            for (std::size_t i = 1; i < count; i += 2) {
                scratch.doorStretches.push_back({covering[i], at, next});
            }
            // An odd count leaves the wall to the last record; an even one to none.
            const std::size_t silencedCount = count % 2 == 1 ? count - 1 : count;
            for (std::size_t i = 0; i < silencedCount; ++i) {
                silenced_.push_back({covering[i], at, next});
            }
            if (count % 2 == 0) {
                doorways_.push_back({covering[1], at, next});
            }
        }
        at = next;
    }
}

void StepLists::putInRecordOrder(std::vector<Stretch>& stretches,
                                 std::vector<std::uint32_t>& counts) const {
    if (stretches.empty()) {
        return;
    }
    counts.assign(runs_.size() + 1, 0);
    for (const Stretch& stretch : stretches) {
        ++counts[stretch.run + 1];
    }
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    std::vector<Stretch> ordered(stretches.size());
    for (const Stretch& stretch : stretches) {
        ordered[counts[stretch.run]++] = stretch;
    }
    stretches.swap(ordered);
}

std::vector<GridPoint> StepLists::stepsOf(const std::vector<Stretch>& stretches) const {
    std::vector<GridPoint> steps;
    const auto append = [&](GridPoint step) { steps.push_back(step); };
    for (const Stretch& stretch : stretches) {
        forEachStep(runs_[stretch.run].line, stretch.from, stretch.to, append);
    }
    return steps;
}

std::vector<GridPoint> StepLists::walls() const {
    settle();
    std::vector<GridPoint> walls;
    walls.reserve(static_cast<std::size_t>(records_ - silencedSteps_));
    forEachWall([&](GridPoint step) { walls.push_back(step); });
    return walls;
}

const std::vector<GridPoint>& StepLists::doors() const {
    settle();
    return doors_;
}

std::vector<GridPoint> StepLists::doorways() const {
    settle();
    return stepsOf(doorways_);
}

}  // namespace level
