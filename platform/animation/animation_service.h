#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/service.h"

namespace engine {

class Component;
class Engine;

/// The engine's animation: in the frame's animation step it advances, by the frame time,
/// every started animation controller and clip player of the active scene that is switched on
/// and on an active object, each guarded as a handler of its own ("animation update").
class AnimationService : public Service {
  public:
    explicit AnimationService(Engine& engine) : engine_(engine) {}

    std::string_view name() const override { return "animation"; }
    void onLateFrame(float frameSeconds) override;

  private:
    template <typename Animated>
    void advanceAll(float frameSeconds);
    /// Asks for the memory that the components after `index` will need, each stage of it a
    /// few components ahead of the one that needs what it finds.
    template <typename Animated>
    void prefetchAhead(std::size_t index) const;

    Engine& engine_;
    std::vector<Component*> animated_;  ///< the ones of a type being advanced, kept for its capacity
};

}  // namespace engine
