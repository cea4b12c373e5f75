#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/component_ref.h"

namespace engine {

class Component;
class Engine;
struct OperationInfo;

/// Operations to call by name after a delay (Component::callAfter), run at step 5.
class DelayedCalls {
  public:
    explicit DelayedCalls(Engine& engine) : engine_(engine) {}

    void schedule(Component& target, const OperationInfo& operation, float delaySeconds);
    /// Drops the calls of a component being destroyed.
    void cancelAll(const Component& target);
    /// Step 5: runs the calls that have fallen due, in the order they fall due (then the
    /// order they were made). Calls made while this runs wait for the next frame.
    void runDue();
    std::size_t pendingCount() const { return calls_.size(); }

  private:
    struct Call {
        ComponentRef target;
        const Component* targetAddress = nullptr;  ///< identity only
        const OperationInfo* operation = nullptr;
        double dueAt = 0.0;
        std::uint64_t order = 0;
    };

    Engine& engine_;
    std::vector<Call> calls_;
    /// No call falls due before this game clock (a lower bound: cancelled calls may have set
    /// it), so frames before it need not look at the calls.
    double earliestDue_ = std::numeric_limits<double>::infinity();
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
