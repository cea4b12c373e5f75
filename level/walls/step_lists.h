#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "level/walls/grid_point.h"
#include "level/walls/run_order.h"

namespace level {

/// The wall and door lists of the steps of one orientation, kept as the runs they were
/// recorded in: one run per rectangle edge, so recording costs the same for a long edge as for
/// a short one, and only the few stretches where runs overlap are looked at step by step.
///
/// The records of a run are its steps from start to end, and the runs' records follow each
/// other in the order the runs came. A step recorded an odd number of times keeps the wall of
/// its last record; every second record of a step closes a door; a step recorded an even
/// number of times opens a doorway at its second record.
class StepLists {
  public:
    /// Which way the steps of a run go: along x (a run's line is its z) or along z (its x).
    enum class Along { x, z };

    explicit StepLists(Along along) : along_(along) {}

    /// Records the steps of `run` after all recorded so far; an empty run records nothing.
    void record(StepRun run);
    /// Makes room for `runs` more runs, for a caller that knows how many will come.
    void reserve(std::size_t runs) { runs_.reserve(runs_.size() + runs); }

    /// The steps that keep a wall piece, in the order of the records that keep them.
    std::vector<GridPoint> walls() const;
    /// Calls `visit(GridPoint)` for each step of walls(), in that order, without the list.
    template <typename Visit>
    void forEachWall(Visit&& visit) const;
    /// One entry per record that closed a step again, in record order.
    const std::vector<GridPoint>& doors() const;
    /// The steps recorded an even number of times, each once, in the order they first opened.
    std::vector<GridPoint> doorways() const;
    /// Steps recorded so far, repeats included.
    std::int64_t records() const { return records_; }

  private:
    /// The steps from `from` up to one before `to` of the run at position `run`.
    struct Stretch {
        std::uint32_t run;
        std::int32_t from;
        std::int32_t to;
    };

    /// Works out the roles of the overlapping records, if records came since the last time.
    void settle() const;
    /// Lists kept from one cluster of overlapping runs to the next.
    struct SweepScratch {
        std::vector<std::pair<std::int32_t, std::uint32_t>> ends;  ///< (end, position)
        std::vector<std::uint32_t> covering;  ///< positions of the runs over a place, in order
        std::vector<Stretch> doorStretches;   ///< the records that close a door
    };

    /// The roles of the records in one cluster of runs of one line, ordered by start, each
    /// overlapping the one before it or one further back.
    void resolveOverlaps(std::span<const PlacedRun> cluster, SweepScratch& scratch) const;
    /// Puts stretches that come by run in order of step into record order (by run, then by
    /// step) in one pass, whatever their number: a counting sort over the runs, which counts
    /// in `counts`.
    void putInRecordOrder(std::vector<Stretch>& stretches,
                          std::vector<std::uint32_t>& counts) const;
    /// Calls `visit` with the steps `from` .. `to` - 1 of `line`.
    template <typename Visit>
    void forEachStep(std::int32_t line, std::int32_t from, std::int32_t to, Visit& visit) const;
    /// The steps of stretches in record order.
    std::vector<GridPoint> stepsOf(const std::vector<Stretch>& stretches) const;

    Along along_;
    std::vector<StepRun> runs_;  ///< every non-empty run, in record order
    std::int64_t records_ = 0;
    /// Stretches of runs whose records leave no wall standing (a later record of the same step
    /// takes it, or the step is open), in record order; every other record keeps its wall.
    /// Few: only where runs overlap.
    mutable std::vector<Stretch> silenced_;
    mutable std::int64_t silencedSteps_ = 0;
    mutable std::vector<GridPoint> doors_;
    /// The second records of the steps recorded an even number of times, in record order.
    mutable std::vector<Stretch> doorways_;
    mutable bool settled_ = true;
};

template <typename Visit>
void StepLists::forEachStep(std::int32_t line, std::int32_t from, std::int32_t to,
                            Visit& visit) const {
    // `step < to` rather than `step <= to - 1`: the bound never overflows.
    if (along_ == Along::x) {
        for (std::int32_t step = from; step < to; ++step) {
            visit(GridPoint{step, line});
        }
    } else {
        for (std::int32_t step = from; step < to; ++step) {
            visit(GridPoint{line, step});
        }
    }
}

template <typename Visit>
void StepLists::forEachWall(Visit&& visit) const {
    settle();
    auto silenced = silenced_.begin();
    for (std::uint32_t run = 0; run < runs_.size(); ++run) {
        const StepRun& steps = runs_[run];
        std::int32_t from = steps.start;
        for (; silenced != silenced_.end() && silenced->run == run; ++silenced) {
            forEachStep(steps.line, from, silenced->from, visit);
            from = silenced->to;
        }
        forEachStep(steps.line, from, steps.end, visit);
    }
}

}  // namespace level
