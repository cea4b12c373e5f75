/*
 * Runs an animation state machine on a scene object. Callers set parameters by name, and these are
 * kept as one float per parameter. Each advance() picks at most one transition from those values,
 * moves the playing clip on, together with the outgoing one during a blend, poses the rig and
 * finally delivers the clip events that were passed. Parameter access and advance() both go
 * through prepare(), which rebuilds the values and the rig whenever another controller asset is
 * assigned.
 */
#include "platform/animation/animation_controller.h"

#include <algorithm>

#include "platform/animation/clip_event_call.h"
#include "platform/base/memory_prefetch.h"
#include "platform/core/component_type.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace engine {

void AnimationController::setBool(std::string_view name, bool value) {
    if (const auto index = parameter(name, ParameterType::boolean, "setBool")) {
        // Booleans and triggers share the float array with numbers: 1 is set, 0 is clear, and
        // readers test against 0.
        values_[*index] = value ? 1.0f : 0.0f;
    }
}

bool AnimationController::getBool(std::string_view name) const {
    const auto index = parameter(name, ParameterType::boolean, "getBool");
    return index && values_[*index] != 0.0f;
}

void AnimationController::setTrigger(std::string_view name) {
    if (const auto index = parameter(name, ParameterType::trigger, "setTrigger"))
        values_[*index] = 1.0f;
}

void AnimationController::resetTrigger(std::string_view name) {
    if (const auto index = parameter(name, ParameterType::trigger, "resetTrigger"))
        values_[*index] = 0.0f;
}

void AnimationController::setFloat(std::string_view name, float value) {
    if (const auto index = parameter(name, ParameterType::number, "setFloat"))
        values_[*index] = value;
}

float AnimationController::getFloat(std::string_view name) const {
    const auto index = parameter(name, ParameterType::number, "getFloat");
    return index ? values_[*index] : 0.0f;
}

std::string AnimationController::currentState() const {
    // Looks the state up in playingFor_, not controller: the index belongs to the machine it was
    // entered in, and another may have been assigned since the last advance().
    return current_ ? playingFor_->states[current_->state].name : std::string();
}

void AnimationController::advance(float seconds) {
    prepare();
    // State indexes of the old machine mean nothing in the new one, so playback restarts from the
    // default state and a running blend is dropped.
    if (!(playingFor_ == controller)) {
        playingFor_ = controller;
        current_.reset();
        previous_.reset();
    }
    if (!current_)
        current_ = enter(controller->defaultState);
    // No transition is looked for during a blend, so there are never more than two states playing.
    // A trigger set meanwhile stays set until a later call can use it.
    if (!previous_) {
        if (const AnimationTransition* transition = chooseTransition())
            take(*transition);
    }

    std::vector<TimedEvent> events;
    step(*current_, seconds, events);
    if (previous_) {
        step(*previous_, seconds, events);
        // A blend taken in this call already counts this step: with a blend of 0.25 s and steps of
        // 0.1 s the weights are 0.4 and 0.8, and the third step ends it. Negative seconds do not
        // move the blend back.
        blendElapsed_ += std::max(seconds, 0.0f);
        if (blendElapsed_ >= blendSeconds_)
            previous_.reset();
    }
    if (previous_) {
        sample(*current_, currentPose_);
        sample(*previous_, previousPose_);
        rig_.blend(previousPose_, currentPose_, blendElapsed_ / blendSeconds_, blendedPose_);
        rig_.apply(blendedPose_);
    } else if (const AnimationState& state = controller->states[current_->state];
               !state.clip.empty()) {
        rig_.play(*state.clip, current_->playback.clipTime());
    }

    // Merges the events of both states into one timeline. Being stable, the sort leaves events of
    // equal time in the order collected, the current state's before the outgoing one's.
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        return a.secondsIntoStep < b.secondsIntoStep;
    });
    // Delivered last, when the states have moved and the rig is posed, so handlers see the
    // finished step.
    for (const TimedEvent& passed : events) {
        // An event may switch this controller off or destroy it: it then stops at once.
        if (!activeAndEnabled())
            break;
        callClipEvent(*this, *passed.event, *passed.clipPath);
    }
}

void AnimationController::prefetchParts() const {
    prefetchObject(&object());
    prefetchBytes(values_.data(), values_.size() * sizeof(float));
    rig_.prefetchLists();
}

void AnimationController::prepare() const {
    const AnimationStateMachine& machine = controller.get();
    if (preparedFor_ == controller)
        return;
    // From here values_ runs parallel to machine.parameters, as one index is used for both. Values
    // set under the former controller are lost to the defaults.
    preparedFor_ = controller;
    values_.clear();
    rig_ = AnimationRig();
    for (const AnimationParameter& parameter : machine.parameters)
        values_.push_back(parameter.defaultValue);
    for (const AnimationState& state : machine.states) {
        if (!state.clip.empty())
            rig_.bind(*state.clip, state.clip.path(), *this);
    }
}

std::optional<std::size_t> AnimationController::parameter(std::string_view name, ParameterType kind,
                                                          std::string_view use) const {
    // Lets parameters be set before the first advance(): the values are laid out here, and the
    // later prepare() finds the same controller and leaves them alone.
    prepare();
    // Made only for an error: parameters are set every frame.
    const auto where = [&] {
        return type().name() + " on \"" + object().path() + "\": " + std::string(use) + " \"" +
               std::string(name) + "\": ";
    };
    const auto index = controller->findParameter(name);
    if (!index) {
        std::string names;
        for (const AnimationParameter& known : controller->parameters) {
            names += (names.empty() ? "" : ", ") + known.name;
        }
        log().error(
            where() + "\"" + controller.path() +
            "\" has no such parameter (its parameters: " + (names.empty() ? "none" : names) + ")");
        return std::nullopt;
    }
    const ParameterType actual = controller->parameters[*index].type;
    // A wrong type is treated like an unknown name: after the log entry setters change nothing and
    // getters return false or 0.
    if (actual != kind) {
        log().error(where() + "the parameter is a " + std::string(parameterTypeName(actual)) +
                    ", not a " + std::string(parameterTypeName(kind)));
        return std::nullopt;
    }
    return index;
}

std::optional<std::size_t> AnimationController::findParameter(ParameterHandle& handle,
                                                              ParameterType kind,
                                                              std::string_view use) const {
    const auto index = parameter(handle.name_, kind, use);
    // The handle is filled only on success and remembers the controller with the index, since the
    // index is valid for that machine alone.
    if (index) {
        handle.foundIn_ = controller;
        handle.kind_ = kind;
        handle.index_ = *index;
    }
    return index;
}

AnimationController::Playing AnimationController::enter(std::size_t state) const {
    const AnimationState& entered = controller->states[state];
    return Playing{state, entered.clip.empty() ? ClipPlayback() : ClipPlayback(*entered.clip)};
}

// Flattened, with the state read once: every figure asks this each frame, over every
// transition of its machine.
[[gnu::flatten]] const AnimationTransition* AnimationController::chooseTransition() const {
    // Two passes give transitions from any state precedence over those of the current state,
    // wherever they stand in the list; within a pass the first that holds wins.
    const std::size_t state = current_->state;
    const std::vector<AnimationTransition>& transitions = controller->transitions;
    for (const AnimationTransition& transition : transitions) {
        // From any state, but not into the state already playing: that would restart it
        // every frame while the conditions hold.
        if (!transition.from && transition.to != state && holds(transition))
            return &transition;
    }
    for (const AnimationTransition& transition : transitions) {
        if (transition.from == state && holds(transition))
            return &transition;
    }
    return nullptr;
}

bool AnimationController::holds(const AnimationTransition& transition) const {
    // An exit time of 0.9 blocks the transition while the played fraction is 0.85, whatever its
    // conditions say.
    if (transition.exitTime &&
        current_->playback.playedFraction() < static_cast<double>(*transition.exitTime)) {
        return false;
    }
    // All conditions must be met, and an empty list passes. Comparisons are strict: a value equal
    // to the threshold is neither greater nor less. Triggers are only read here; take() clears
    // them.
    for (const TransitionCondition& condition : transition.conditions) {
        const float value = values_[condition.parameter];
        bool met = false;
        switch (condition.test) {
            case TransitionCondition::Test::isTrue:
            case TransitionCondition::Test::triggerSet:
                met = value != 0.0f;
                break;
            case TransitionCondition::Test::isFalse:
                met = value == 0.0f;
                break;
            case TransitionCondition::Test::greater:
                met = value > condition.threshold;
                break;
            case TransitionCondition::Test::less:
                met = value < condition.threshold;
                break;
        }
        if (!met)
            return false;
    }
    return true;
}

void AnimationController::take(const AnimationTransition& transition) {
    // Consumes just the triggers this transition tested, so that they fire once; others remain
    // set.
    for (const TransitionCondition& condition : transition.conditions) {
        if (condition.test == TransitionCondition::Test::triggerSet)
            values_[condition.parameter] = 0.0f;
    }
    if (transition.blendSeconds > 0.0f) {
        // The outgoing state keeps its playback position and goes on advancing under the blend.
        previous_ = std::move(current_);
        blendElapsed_ = 0.0f;
        blendSeconds_ = transition.blendSeconds;
    } else {
        previous_.reset();
    }
    current_ = enter(transition.to);
}

void AnimationController::step(Playing& playing, float seconds, std::vector<TimedEvent>& events) {
    const AnimationState& state = controller->states[playing.state];
    const double speed = static_cast<double>(state.speed);
    std::vector<PassedEvent> passed;
    playing.playback.advance(static_cast<double>(seconds) * speed, passed);
    for (const PassedEvent& event : passed) {
        // Converts clip time to real time so that events of states with different speeds can be
        // sorted together: at speed 2, an event 0.5 clip seconds in falls at 0.25 s. A speed of
        // zero or below gives 0, which also avoids dividing by zero.
        const double secondsIntoStep = speed > 0.0 ? event.clipSecondsIntoStep / speed : 0.0;
        events.push_back({event.event, &state.clip.path(), secondsIntoStep});
    }
}

void AnimationController::sample(const Playing& playing, Pose& pose) {
    const AnimationState& state = controller->states[playing.state];
    // The pose buffers are reused between calls, so a state without a clip must clear its buffer
    // or the last sample would be blended in.
    if (state.clip.empty())
        pose.clear();
    else
        rig_.sample(*state.clip, playing.playback.clipTime(), pose);
}

}  // namespace engine
