#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/base/outcome.h"
#include "platform/core/operation_argument.h"
#include "platform/core/ref_anchor.h"
#include "platform/core/sequence.h"
#include "platform/serialization/data_node.h"

namespace engine {

class Component;
class LoadContext;
class ObjectRemap;

/// A tuning field: its name in scene files, its type, and how to read and copy it.
struct FieldInfo {
    std::string name;
    std::string typeName;  ///< e.g. "int32", "list of Vec3", "reference to a HealthBar"
    std::function<Outcome<void>(Component&, const DataNode&, LoadContext&)> read;
    /// Copies the value from one component to another of the same type (template copies).
    std::function<void(const Component& from, Component& to, const ObjectRemap&)> copy;
    /// Set for a field that may take its value from outside the scene (a key the player chose
    /// for an action, see TypeBuilder): brings the field in line. The engine runs it when the
    /// component starts, before its start handler, and whoever changes that outside value runs
    /// it again.
    std::function<void(Component&)> refresh;
};

/// An operation callable by name (delayed calls, animation events, UI buttons).
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::none;
    /// The argument has the kind above (the caller converts or refuses first).
    std::function<void(Component&, const OperationArgument&)> invoke;
};

/// A named message with one float (e.g. "TakeDamage").
struct MessageInfo {
    std::string name;
    std::function<void(Component&, float)> invoke;
};

/// A timed sequence startable by name (e.g. "HitTopOfLadder").
struct SequenceInfo {
    std::string name;
    std::function<Sequence(Component&)> make;
};

/// The one self-description of a component type, used by the scene loader, the delayed-call
/// scheduler, the message sender, sequence starts by name, and the user interface.
class ComponentType {
  public:
    using Made = RefAnchor::Owned<Component>;

    ComponentType(std::string name, std::type_index cppType, std::function<Made()> create)
        : name_(std::move(name)), cppType_(cppType), create_(std::move(create)) {}

    /// The name in scene files and messages, e.g. "DungeonCreator".
    const std::string& name() const { return name_; }
    std::type_index cppType() const { return cppType_; }
    /// A new component with the defaults of its constructor, attached to nothing.
    Made create() const;

    /// Whether the type (or a class between it and Component) declares onFrame, or
    /// onFixedStep. The frame loop visits only components whose type has the handler; a type
    /// made by hand counts as having both.
    bool hasFrameHandler() const { return hasFrameHandler_; }
    bool hasFixedStepHandler() const { return hasFixedStepHandler_; }
    void setHandlers(bool frame, bool fixedStep) {
        hasFrameHandler_ = frame;
        hasFixedStepHandler_ = fixedStep;
    }
    /// Whether its frame handler also runs while the game is paused: the pause panel and the
    /// screens reached from it. Every other frame handler sees no frame pass while paused.
    bool runsWhilePaused() const { return runsWhilePaused_; }
    void setRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const std::vector<MessageInfo>& messages() const { return messages_; }
    const std::vector<SequenceInfo>& sequences() const { return sequences_; }

    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    const MessageInfo* findMessage(std::string_view name) const;
    const SequenceInfo* findSequence(std::string_view name) const;

    /// Adds a description entry; a name used twice in one list is a programming error
    /// (std::logic_error).
    void addField(FieldInfo field);
    void addOperation(OperationInfo operation);
    void addMessage(MessageInfo message);
    void addSequence(SequenceInfo sequence);

  private:
    std::string name_;
    std::type_index cppType_;
    std::function<Made()> create_;
    bool hasFrameHandler_ = true;
    bool hasFixedStepHandler_ = true;
    bool runsWhilePaused_ = false;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<MessageInfo> messages_;
    std::vector<SequenceInfo> sequences_;
};

}  // namespace engine
