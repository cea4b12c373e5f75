#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/animation/animation_state_machine.h"
#include "platform/core/asset_ref.h"

namespace engine {

/// A parameter name that remembers where the last controller using it found it, so that a
/// parameter set every frame costs no search. Keep one per name (a component member) and pass
/// it where the name would go. It finds the name anew for another state machine or another
/// kind of use; a lookup that fails is made, and logged, again on every use, as with a name.
class ParameterHandle {
  public:
    explicit ParameterHandle(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

  private:
    friend class AnimationController;

    std::string name_;
    /// The machine it was found in, held so that a machine loaded later at the same address
    /// is never taken for it; empty until first found.
    AssetRef<AnimationStateMachine> foundIn_;
    ParameterType kind_ = ParameterType::boolean;
    std::size_t index_ = 0;  ///< into foundIn_'s parameters
};

}  // namespace engine
