#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/sequence.h"
#include "platform/core/trigger_contact.h"

namespace engine {

class ComponentType;
class Engine;
class Log;
class SceneObject;

/// The base of every component: a piece of behaviour or data attached to a scene object, which
/// the engine calls at fixed places of the frame.
///
/// A component type is a class derived from Component with a default constructor that sets the
/// defaults of its tuning fields, and (optionally) a static `describe(TypeBuilder<Self>&)` that
/// names its fields, operations, messages and sequences (see type_builder.h). It is registered
/// by name in the engine's ComponentRegistry before scenes use it.
///
/// Handlers run only while the component is enabled and its object is active in the hierarchy,
/// and only after onStart. A handler that throws (a MissingReferenceError or any
/// std::exception) stops there; the engine logs one line and runs the next handler.
///
/// Components are made by their ComponentType in a block of their own (see RefAnchor) and
/// owned by their scene.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- Handlers (frame order: see engine.h) ----------------------------------------------

    /// Once, before the first frame handler, at step 2 of the first frame in which the
    /// component is enabled on an active object. Fields from the scene are set by then.
    virtual void onStart() {}
    /// Every frame (step 4). The frame loop visits only components whose type overrides this,
    /// or onFixedStep below, so a type without them costs nothing per frame.
    virtual void onFrame() {}
    /// Every fixed step (step 3), before the physics step; frameTime() is the step's length.
    virtual void onFixedStep() {}
    /// A trigger volume and a solid volume of two objects began to overlap, still overlap, or
    /// stopped. Called by the physics service after each physics step, on both objects: the
    /// contact says which volume is this object's own and whether it is the trigger.
    virtual void onTriggerEnter(const TriggerContact& contact) { (void)contact; }
    virtual void onTriggerStay(const TriggerContact& contact) { (void)contact; }
    virtual void onTriggerLeave(const TriggerContact& contact) { (void)contact; }
    /// Every frame while the pointer is over this object, and once when it leaves (step 6).
    virtual void onPointerOver() {}
    virtual void onPointerLeave() {}
    /// The component became effectively active (enabled, object active in the hierarchy,
    /// started) or stopped being so, destruction included. The first onActivated comes just
    /// before onStart. Meant for engine components that keep a service in step (a collision
    /// volume adds its body to the physics world when activated and removes it when not).
    virtual void onActivated() {}
    virtual void onDeactivated() {}

    // ---- Where it lives ----------------------------------------------------------------------

    /// The object it is attached to; valid for the component's whole life.
    SceneObject& object() const { return *object_; }
    ObjectRef objectRef() const;
    Engine& engine() const;
    Log& log() const;
    /// Shorthand for engine().time().frameTime(): seconds of this frame, or of the fixed step
    /// inside fixed-step handlers and trigger events.
    float frameTime() const;
    /// Its self-description (name, fields, operations, messages, sequences).
    const ComponentType& type() const { return *type_; }
    /// A checked reference to this component.
    ComponentRef ref() const;

    // ---- Switching on and off -----------------------------------------------------------------

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, not destroyed.
    bool activeAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // ---- Calls by name -------------------------------------------------------------------------

    /// Runs the described no-argument operation `operation` on this component after
    /// `delaySeconds` of game time (at step 5 of the frame it falls due). The call happens even
    /// if the component is switched off meanwhile, and not if it is destroyed. An unknown name
    /// logs an error and schedules nothing.
    void callAfter(std::string_view operation, float delaySeconds);

    // ---- Timed sequences -----------------------------------------------------------------------

    /// Starts a sequence owned by this component; its first step runs now. `name` appears in
    /// error lines and lets stopSequence(name) find it.
    SequenceId startSequence(Sequence sequence, std::string_view name = "sequence");
    /// Starts the described sequence `name`. An unknown name logs an error and returns 0.
    SequenceId startSequence(std::string_view name);
    /// Stops one sequence (nothing if it already ended), or every one started under `name`.
    void stopSequence(SequenceId id);
    void stopSequence(std::string_view name);
    void stopAllSequences();

  protected:
    Component() = default;

  private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneComponents;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    /// The next component of the same object, in order of attachment (see SceneObject).
    Component* nextOnObject_ = nullptr;
    // Bit fields: a level has one or two components for each of its wall pieces.
    static constexpr int kAttachOrderBits = 59;
    std::uint64_t attachOrder_ : kAttachOrderBits = 0;  ///< its place among its scene's components
    bool enabled_ : 1 = true;
    bool started_ : 1 = false;
    bool activated_ : 1 = false;  ///< onActivated ran and onDeactivated has not since
    bool destroyed_ : 1 = false;
    bool waitingToStart_ : 1 = false;  ///< listed in its scene's SceneComponents::waitingToStart
};

// ---- Checked references (declared in component_ref.h) -----------------------------------------

// Every component access of game code passes here, several per agent and frame: the read of a
// live component stays in line, and only a failed one calls out to build its message.

inline bool ComponentRef::alive() const {
    return target_.present() && !target_.get()->destroyed();
}

inline Component& ComponentRef::checked(const std::type_info& expected) const {
    if (alive()) [[likely]]
        return *target_.get();
    throwMissing(expected);
}

inline Component& ComponentRef::get() const {
    return checked(typeid(Component));
}

}  // namespace engine
