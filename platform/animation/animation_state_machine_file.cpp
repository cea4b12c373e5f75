// Reading state machine files (see AssetTraits<AnimationStateMachine>).
#include <limits>

#include "platform/animation/animation_file_context.h"
#include "platform/animation/animation_state_machine.h"
#include "platform/core/field_traits.h"

namespace engine {
namespace {

using MachineResult = Outcome<std::shared_ptr<const AnimationStateMachine>>;

/// The name that transitions use for "from any state"; no state may take it.
constexpr const char* kAnyState = "any state";

// Shared by parameters and states; `what` only words the message. A missing name is reported at
// the record, having no node of its own, an empty or non-text one at the name itself.
Outcome<void> readName(const DataNode& record, const char* what, std::string& out,
                       AnimationFileContext& context) {
    const auto name = record.member("name");
    if (!name)
        return context.problem(record, std::string("a ") + what + " needs a \"name\"");
    if (!name->isString() || name->text().empty())
        return context.mismatch(*name, "a name");
    out = name->text();
    return Outcome<void>::success();
}

// Fills a local parameter and appends it last, so a refused one never enters the machine and the
// search for a duplicate sees only those before it.
Outcome<void> readParameter(const DataNode& node, AnimationStateMachine& machine,
                            AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, "a parameter {\"name\": ..., \"type\": ...}");
    if (auto keys = context.onlyKeys(node, {"name", "type", "default"}); !keys)
        return keys;
    AnimationParameter parameter;
    if (auto read = readName(node, "parameter", parameter.name, context); !read)
        return read;
    // Conditions find parameters by name and would reach only the first of two alike.
    if (machine.findParameter(parameter.name)) {
        return context.problem(*node.member("name"),
                               "a second parameter named \"" + parameter.name + "\"");
    }
    const auto type = node.member("type");
    if (!type)
        return context.problem(node, "a parameter needs a \"type\"");
    bool known = false;
    // Compared with the words of parameterTypeName, so that reading and messages share one
    // spelling: "float" selects ParameterType::number.
    for (ParameterType kind :
         {ParameterType::boolean, ParameterType::trigger, ParameterType::number}) {
        if (type->isString() && type->text() == parameterTypeName(kind)) {
            parameter.type = kind;
            known = true;
        }
    }
    if (!known)
        return context.mismatch(*type, "\"bool\", \"trigger\" or \"float\"");
    // Without a "default" the value stays 0, which is false for a bool and unset for a trigger. A
    // trigger refuses the key whatever its value, even false.
    if (const auto given = node.member("default")) {
        if (parameter.type == ParameterType::trigger) {
            return context.problem(*given, "a trigger has no default: it starts unset");
        }
        if (parameter.type == ParameterType::boolean) {
            bool flag = false;
            if (auto read = FieldTraits<bool>::read(*given, flag, context); !read)
                return read;
            parameter.defaultValue = flag ? 1.0f : 0.0f;
        } else if (auto read = FieldTraits<float>::read(*given, parameter.defaultValue, context);
                   !read) {
            return read;
        }
    }
    machine.parameters.push_back(std::move(parameter));
    return Outcome<void>::success();
}

Outcome<void> readState(const DataNode& node, AnimationStateMachine& machine,
                        AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, "a state {\"name\": ..., \"clip\": ...}");
    if (auto keys = context.onlyKeys(node, {"name", "clip", "speed"}); !keys)
        return keys;
    AnimationState state;
    if (auto read = readName(node, "state", state.name, context); !read)
        return read;
    // In a "from", readStateName takes this text as any state before it searches the states, so a
    // state of that name could not be meant there.
    if (state.name == kAnyState) {
        return context.problem(*node.member("name"),
                               "\"any state\" is kept for transitions from every state");
    }
    if (machine.findState(state.name)) {
        return context.problem(*node.member("name"), "a second state named \"" + state.name + "\"");
    }
    // A null clip counts as one left out: the reference stays empty, and the state is accepted
    // without a clip.
    if (const auto clip = node.member("clip"); clip && !clip->isNull()) {
        if (auto read = context.loadAsset(*clip, state.clip); !read)
            return read;
    }
    // Left out, the speed stays 1. Both ends of the range are allowed: 0 and 100 pass, 100.5 is
    // refused.
    if (const auto speed = node.member("speed")) {
        if (auto read = context.readNumber(*speed, 0.0f, state.speed, AnimationState::kMaxSpeed);
            !read)
            return read;
    }
    // The place in the file becomes the state's index, which transitions and defaultState store,
    // so the list must keep its order from here on.
    machine.states.push_back(std::move(state));
    return Outcome<void>::success();
}

/// The index of the state named at `node`, for the key `key` of a transition.
Outcome<void> readStateName(const DataNode& node, const AnimationStateMachine& machine,
                            std::optional<std::size_t>& out, bool anyAllowed,
                            AnimationFileContext& context) {
    std::string expected = "the name of a state";
    if (anyAllowed)
        expected += " or \"any state\"";
    if (!node.isString())
        return context.mismatch(node, expected);
    // An empty index with success means any state. That can happen only when `anyAllowed` is true;
    // with false, success means that `out` holds an index, and callers count on it.
    if (anyAllowed && node.text() == kAnyState) {
        out.reset();
        return Outcome<void>::success();
    }
    out = machine.findState(node.text());
    // The message lists the names to choose from: with states Idle and Chase, "Run" gives: unknown
    // state "Run" (the states: Idle, Chase).
    if (!out) {
        std::string names;
        for (const AnimationState& state : machine.states)
            names += (names.empty() ? "" : ", ") + state.name;
        return context.problem(node,
                               "unknown state \"" + node.text() + "\" (the states: " + names + ")");
    }
    return Outcome<void>::success();
}

// The kind of the parameter decides which keys a condition must and may have, so the parameter is
// looked up before the tests are read. The machine's parameters must therefore be complete by now.
Outcome<void> readCondition(const DataNode& node, const AnimationStateMachine& machine,
                            TransitionCondition& out, AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, "a condition {\"parameter\": ..., ...}");
    if (auto keys = context.onlyKeys(node, {"parameter", "is", "greater", "less"}); !keys)
        return keys;
    const auto name = node.member("parameter");
    if (!name)
        return context.problem(node, "a condition needs a \"parameter\"");
    if (!name->isString())
        return context.mismatch(*name, "a parameter name");
    const auto index = machine.findParameter(name->text());
    if (!index)
        return context.problem(*name, "unknown parameter \"" + name->text() + "\"");
    out.parameter = *index;
    const AnimationParameter& parameter = machine.parameters[*index];
    const auto is = node.member("is");
    const auto greater = node.member("greater");
    const auto less = node.member("less");
    // Names the parameter in the messages below, such as: bool "OnAware".
    const std::string kind =
        std::string(parameterTypeName(parameter.type)) + " \"" + parameter.name + "\"";
    switch (parameter.type) {
        case ParameterType::boolean: {
            // "is" must be there even for true: a bool condition with the parameter alone is
            // refused, while for a trigger that is the only form.
            if (greater || less || !is)
                return context.problem(
                    node, "a condition on the " + kind + " gives \"is\": true or false");
            bool flag = false;
            if (auto read = FieldTraits<bool>::read(*is, flag, context); !read)
                return read;
            out.test =
                flag ? TransitionCondition::Test::isTrue : TransitionCondition::Test::isFalse;
            return Outcome<void>::success();
        }
        case ParameterType::trigger:
            if (is || greater || less)
                return context.problem(node,
                                       "a condition on the " + kind + " gives only the parameter");
            out.test = TransitionCondition::Test::triggerSet;
            return Outcome<void>::success();
        case ParameterType::number:
            // Equal answers mean that both or neither were given, and either is refused. With
            // "less" alone, false differs from true and the condition passes.
            if (is || (greater.has_value() == less.has_value())) {
                return context.problem(
                    node, "a condition on the " + kind + " gives \"greater\" or \"less\"");
            }
            // The check above leaves exactly one of the two, so no "greater" means that "less" is
            // there to be read.
            out.test =
                greater ? TransitionCondition::Test::greater : TransitionCondition::Test::less;
            return FieldTraits<float>::read(greater ? *greater : *less, out.threshold, context);
    }
    return Outcome<void>::success();
}

// Resolves the names of states and parameters to indices at once, so a transition can refer only
// to what the machine already holds. It is appended after its last check, never half read.
Outcome<void> readTransition(const DataNode& node, AnimationStateMachine& machine,
                             AnimationFileContext& context) {
    if (!node.isRecord())
        return context.mismatch(node, "a transition {\"from\": ..., \"to\": ..., ...}");
    if (auto keys = context.onlyKeys(node, {"from", "to", "conditions", "exitTime", "blend"});
        !keys)
        return keys;
    const auto from = node.member("from");
    const auto to = node.member("to");
    if (!from || !to)
        return context.problem(node, "a transition needs \"from\" and \"to\"");
    AnimationTransition transition;
    if (auto read = readStateName(*from, machine, transition.from, true, context); !read)
        return read;
    std::optional<std::size_t> target;
    if (auto read = readStateName(*to, machine, target, false, context); !read)
        return read;
    // Set at this point, because "any state" is not allowed as a target and an unknown name has
    // already returned.
    transition.to = *target;
    if (const auto conditions = node.member("conditions")) {
        if (!conditions->isList())
            return context.mismatch(*conditions, "a list of conditions");
        // The first condition refused ends the whole transition. An empty list passes here but
        // counts as no conditions in the check further down.
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            TransitionCondition condition;
            if (auto read = readCondition(conditions->element(i), machine, condition, context);
                !read)
                return read;
            transition.conditions.push_back(condition);
        }
    }
    // There is no upper limit, so 2.5 is accepted. An exit time of 0 still counts as given, and
    // satisfies the check below without conditions, unlike a key left out.
    if (const auto exitTime = node.member("exitTime")) {
        float fraction = 0.0f;
        if (auto read = context.readNumber(*exitTime, 0.0f, fraction); !read)
            return read;
        transition.exitTime = fraction;
    }
    // Left out, the blend time stays 0.
    if (const auto blend = node.member("blend")) {
        if (auto read = context.readNumber(*blend, 0.0f, transition.blendSeconds); !read)
            return read;
    }
    if (transition.conditions.empty() && !transition.exitTime) {
        return context.problem(
            node,
            "a transition needs conditions, an exit time or both; without them it "
            "would be taken at once every time");
    }
    // Appending keeps the order of the file, which decides between transitions that could be taken
    // in the same update.
    machine.transitions.push_back(std::move(transition));
    return Outcome<void>::success();
}

/// Reads the list `key` of `root` (if there) element by element with `readOne`.
template <typename ReadOne>
Outcome<void> readList(const DataNode& root, const char* key, AnimationFileContext& context,
                       ReadOne readOne) {
    // A missing list is a success with nothing read, so a caller that needs elements has to check
    // for them afterwards, as load does for the states.
    const auto list = root.member(key);
    if (!list)
        return Outcome<void>::success();
    if (!list->isList())
        return context.mismatch(*list, std::string("a list of ") + key);
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto read = readOne(list->element(i)); !read)
            return read;
    }
    return Outcome<void>::success();
}

}  // namespace

// Reads the file in a fixed order: parameters and states first, then the default state and the
// transitions, which look up names among them. Moving the transitions forward would make valid
// names unknown. The first error ends the load, and the machine built so far is dropped.
MachineResult AssetTraits<AnimationStateMachine>::load(const AssetSource& source) {
    auto document = source.readDocument();
    if (!document)
        return MachineResult::failure(document.error());
    AnimationFileContext context(source);
    const DataNode root = document.value().root();
    // The readers give Outcome<void>; this carries their error over into the result type of load.
    const auto fail = [](const Outcome<void>& failed) {
        return MachineResult::failure(failed.error());
    };
    if (!root.isRecord())
        return fail(context.mismatch(root, "an animation state machine record"));
    if (auto keys = context.onlyKeys(root, {"parameters", "states", "defaultState", "transitions"});
        !keys) {
        return fail(keys);
    }
    AnimationStateMachine machine;
    if (auto read =
            readList(root, "parameters", context,
                     [&](const DataNode& node) { return readParameter(node, machine, context); });
        !read) {
        return fail(read);
    }
    if (auto read =
            readList(root, "states", context,
                     [&](const DataNode& node) { return readState(node, machine, context); });
        !read) {
        return fail(read);
    }
    // Covers a missing list as well as an empty one. It also makes the initial defaultState of 0 a
    // valid index when the file names none.
    if (machine.states.empty())
        return fail(
            context.problem(root, "a state machine needs at least one state in \"states\""));
    if (const auto defaultState = root.member("defaultState")) {
        std::optional<std::size_t> index;
        // Passing false refuses "any state" here, so the index is set whenever the read succeeds.
        if (auto read = readStateName(*defaultState, machine, index, false, context); !read)
            return fail(read);
        machine.defaultState = *index;
    }
    if (auto read =
            readList(root, "transitions", context,
                     [&](const DataNode& node) { return readTransition(node, machine, context); });
        !read) {
        return fail(read);
    }
    // Moving the machine leaves its references intact, since they are positions in its lists and
    // not pointers. The result points to const, so those who hold it can read the machine but not
    // change it.
    return std::shared_ptr<const AnimationStateMachine>(
        std::make_shared<AnimationStateMachine>(std::move(machine)));
}

}  // namespace engine
