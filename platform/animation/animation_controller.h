#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_rig.h"
#include "platform/animation/animation_state_machine.h"
#include "platform/animation/clip_playback.h"
#include "platform/animation/parameter_handle.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace engine {

/// Runs an animation state machine on its object: parameters set by name, states that play
/// clips on the object and its children, transitions that blend from one clip to the next,
/// and clip events that call operations of the object's components. The AnimationService
/// advances it once per frame; switched off (or on an inactive object) it holds its pose and
/// neither advances nor calls anything, while its parameters can still be set.
///
/// Each update: a transition may be taken (the "any state" ones first, then those of the
/// current state, in file order; the first whose conditions all hold, and whose exit time is
/// reached if it has one; triggers in its conditions are consumed). While a blend runs no
/// further transition is taken. Then the clips move on by the frame time, the pose is written,
/// and the events passed are called in time order.
///
/// Field: "controller" (path of an animation state machine file).
class AnimationController : public Component {
  public:
    AssetRef<AnimationStateMachine> controller;

    /// Parameters by name. An unknown name, or one of another kind, logs an error; the getters
    /// then give false or 0. A missing state machine is a missing reference (the handler stops).
    void setBool(std::string_view name, bool value);
    /// The same as by name, without a search once the handle has found the parameter. Inline:
    /// figures set their parameters every frame.
    void setBool(ParameterHandle& parameter, bool value) {
        if (const auto index = this->parameter(parameter, ParameterType::boolean, "setBool"))
            values_[*index] = value ? 1.0f : 0.0f;
    }
    bool getBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition takes it or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;

    /// The state playing (the one blended toward during a blend); empty before the first update.
    std::string currentState() const;
    bool isBlending() const { return previous_.has_value(); }

    /// One update of `seconds` (the AnimationService calls it in the frame's animation step).
    void advance(float seconds);
    /// Hints from the AnimationService, a few controllers ahead of advancing this one: first
    /// the memory its update reads through its own fields, then (once that is in cache) the
    /// objects it moved last.
    void prefetchParts() const;
    void prefetchBones() const { rig_.prefetchObjects(); }

    static void describe(TypeBuilder<AnimationController>& type) {
        type.field("controller", &AnimationController::controller);
    }

  private:
    struct Playing {
        std::size_t state = 0;
        ClipPlayback playback;
    };
    struct TimedEvent {
        const ClipEvent* event;
        const std::string* clipPath;
        double secondsIntoStep;
    };

    /// Parameter values (bools and triggers as 0 or 1) and the rig, made from the state
    /// machine when first needed, so parameters can be set before the first update.
    void prepare() const;
    /// The index of parameter `name` of kind `kind`, or none after logging why.
    std::optional<std::size_t> parameter(std::string_view name, ParameterType kind,
                                         std::string_view use) const;
    /// The same through a handle, which is brought up to date.
    std::optional<std::size_t> parameter(ParameterHandle& handle, ParameterType kind,
                                         std::string_view use) const {
        // The values must belong to this controller's machine too: the handle may have been
        // found through another controller of the same machine.
        if (handle.kind_ == kind && !controller.empty() && handle.foundIn_ == controller &&
            preparedFor_ == controller) {
            return handle.index_;
        }
        return findParameter(handle, kind, use);
    }
    /// parameter(handle, ...) for a handle not found in this controller's machine yet.
    std::optional<std::size_t> findParameter(ParameterHandle& handle, ParameterType kind,
                                             std::string_view use) const;
    Playing enter(std::size_t state) const;
    const AnimationTransition* chooseTransition() const;
    bool holds(const AnimationTransition& transition) const;
    void take(const AnimationTransition& transition);
    void step(Playing& playing, float seconds, std::vector<TimedEvent>& events);
    /// Fills `pose` with the pose of the clip of `playing` (empty for a state without one).
    void sample(const Playing& playing, Pose& pose);

    mutable std::vector<float> values_;
    mutable AnimationRig rig_;
    /// The machines that values_ and rig_, and current_ and previous_, belong to; held so that
    /// a machine assigned anew is told apart from the one before.
    mutable AssetRef<AnimationStateMachine> preparedFor_;
    AssetRef<AnimationStateMachine> playingFor_;
    std::optional<Playing> current_;
    std::optional<Playing> previous_;  ///< blended from
    float blendElapsed_ = 0.0f;
    float blendSeconds_ = 0.0f;
    /// The poses of the two clips and their mix, kept from frame to frame so as not to
    /// allocate.
    Pose currentPose_;
    Pose previousPose_;
    Pose blendedPose_;
};

}  // namespace engine
