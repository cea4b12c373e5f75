#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/keyframe_clip.h"
#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/asset_ref.h"

namespace engine {

/// The kind of a parameter of an animation controller.
enum class ParameterType : std::uint8_t { boolean, trigger, number };

/// The name of a parameter kind in files and messages: "bool", "trigger", "float".
std::string_view parameterTypeName(ParameterType type);

struct AnimationParameter {
    std::string name;
    ParameterType type = ParameterType::boolean;
    float defaultValue = 0.0f;  ///< bools and triggers: 0 or 1
};

/// A state plays one clip (or none: it holds the pose) at a speed.
struct AnimationState {
    /// Fastest a state may play its clip; a file asking more is surely mistaken.
    static constexpr float kMaxSpeed = 100.0f;

    std::string name;
    AssetRef<KeyframeClip> clip;  ///< empty: no clip
    float speed = 1.0f;           ///< clip seconds per second, 0 to kMaxSpeed
};

/// One test of a transition on a parameter.
struct TransitionCondition {
    enum class Test : std::uint8_t { isTrue, isFalse, triggerSet, greater, less };
    std::size_t parameter = 0;  ///< index into AnimationStateMachine::parameters
    Test test = Test::isTrue;
    float threshold = 0.0f;  ///< for greater and less (strict)
};

/// A way from one state (or from any state) to another.
struct AnimationTransition {
    std::optional<std::size_t> from;  ///< index of the state; none: from any state
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;  ///< all must hold
    /// Possible only once the state has played this fraction of its clip (1: once through).
    std::optional<float> exitTime;
    float blendSeconds = 0.0f;  ///< the poses of the two clips mix over this time
};

/// What an animation controller runs: its parameters, states and transitions.
struct AnimationStateMachine {
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationState> states;  ///< at least one
    std::size_t defaultState = 0;
    std::vector<AnimationTransition> transitions;

    std::optional<std::size_t> findParameter(std::string_view name) const;
    std::optional<std::size_t> findState(std::string_view name) const;
};

/// A state machine file, JSON:
///
///     {"parameters": [{"name": "OnAware", "type": "bool", "default": false},
///                     {"name": "Attack", "type": "trigger"},
///                     {"name": "Speed", "type": "float", "default": 0}],
///      "states": [{"name": "Idle", "clip": "animation/idle.json"},
///                 {"name": "Chase", "clip": "animation/run.json", "speed": 1.5}],
///      "defaultState": "Idle",
///      "transitions": [
///        {"from": "Idle", "to": "Chase", "conditions": [{"parameter": "OnAware", "is": true}],
///         "blend": 0.25},
///        {"from": "any state", "to": "Hit", "conditions": [{"parameter": "Attack"}]},
///        {"from": "Hit", "to": "Idle", "exitTime": 1},
///        {"from": "Chase", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]}]}
///
/// A bool condition gives "is": true or false; a trigger condition nothing more (the trigger
/// is set); a float condition "greater" or "less" (strict). "defaultState" may be left out
/// (the first state). A transition needs conditions, an exit time or both.
template <>
struct AssetTraits<AnimationStateMachine> {
    static constexpr const char* kKind = "animation state machine";
    static Outcome<std::shared_ptr<const AnimationStateMachine>> load(const AssetSource& source);
};

}  // namespace engine
