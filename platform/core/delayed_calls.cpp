/*
 * Holds calls of named operations until the game clock reaches their time, then runs them in
 * order. schedule and runDue share earliestDue_, which lets most idle passes end without a look at
 * the list.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

/// Sums of frame times drift by rounding; a call counts as due this close to its time.
constexpr double kDueTolerance = 1e-7;

}  // namespace

// Only the address of the operation is kept, so the description must stay in place until the call
// has run or been dropped.
void DelayedCalls::schedule(Component& target, const OperationInfo& operation, float delaySeconds) {
    const double delay = FrameClock::delayOf(delaySeconds);
    const double dueAt = engine_.time().preciseClock() + delay;
    calls_.push_back(Call{target.ref(), &target, &operation, dueAt, nextOrder_++});
    earliestDue_ = std::min(earliestDue_, dueAt);
}

void DelayedCalls::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const Call& call) { return call.targetAddress == &target; });
}

void DelayedCalls::runDue() {
    const double now = engine_.time().preciseClock() + kDueTolerance;
    if (earliestDue_ > now)
        return;
    const std::uint64_t madeBefore = nextOrder_;
    std::vector<Call> due;
    // Worked out afresh from the calls that stay, which also clears a bound left by a cancelled
    // call.
    earliestDue_ = std::numeric_limits<double>::infinity();
    std::erase_if(calls_, [&](Call& call) {
        if (call.dueAt > now || call.order >= madeBefore) {
            earliestDue_ = std::min(earliestDue_, call.dueAt);
            return false;
        }
        // Due calls leave calls_ before any runs, since an operation may schedule or cancel calls
        // and change that list.
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        // Times 2.0, 1.5 and 2.0 with orders 3, 7 and 5 run as 7, 3, 5.
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
    });
    for (const Call& call : due) {
        // An earlier call of this batch may have destroyed the target.
        if (!call.target.alive())
            continue;
        Component& target = call.target.get();
        engine_.runGuarded(target, "delayed call \"" + call.operation->name + "\"",
                           [&] { call.operation->invoke(target, {}); });
    }
}

}  // namespace engine
