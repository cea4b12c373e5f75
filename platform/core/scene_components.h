#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/ref_anchor.h"

namespace engine {

class Component;

/// The components of one scene, with the lists the frame loop walks so that a frame costs in
/// proportion to the components that take part in it, not to the whole scene.
///
/// Every list keeps the order of attachment. One list owns the components; the others hold
/// plain pointers, and compact() drops a destroyed component from every list at once, so no
/// pointer outlives its component. Destroyed components stay listed (and read as destroyed)
/// until then.
class SceneComponents {
  public:
    SceneComponents();
    SceneComponents(const SceneComponents&) = delete;
    SceneComponents& operator=(const SceneComponents&) = delete;
    /// Lets go of every component without calling anything (see releaseAll).
    ~SceneComponents() { releaseAll(); }

    /// Whether a component is of the looked-up type (a dynamic_cast test).
    using TypeTest = bool (*)(const Component&);

    /// Adds a component whose type and object are set; it waits to be started.
    void add(RefAnchor::Owned<Component> component);
    /// Drops destroyed components from every list, and lets go of them.
    void compact();
    /// Empties every list and lets go of every component, running only destructors: for a
    /// scene going away, before its objects go.
    void releaseAll();

    /// Components whose type has a frame handler, or a fixed-step handler.
    std::vector<Component*>& withFrameHandler() { return withFrameHandler_; }
    std::vector<Component*>& withFixedStepHandler() { return withFixedStepHandler_; }
    /// Components not started that may start, in order of attachment: those attached, or
    /// switched on, since the last call. Step 2 takes them and walks only these, clearing each
    /// one's waitingToStart_; one that cannot start yet comes back through wake().
    std::vector<Component*> takeWaitingToStart();
    /// Lists a component that is not started and may start now (it was switched on, or its
    /// object became active), unless it is listed already.
    void wake(Component& component);

    /// The components that pass `test`, which must be the test for `type`. The first call for a
    /// type scans the scene once; from then on the list is kept up to date by add and compact.
    /// The list changes when components are added: copy what you need before running handlers.
    const std::vector<Component*>& ofType(std::type_index type, TypeTest test) const;

    /// Changes with every add() and restamp(); unique across all lists of the process, so a
    /// stamp of one scene never turns up in another.
    std::uint64_t stamp() const { return stamp_; }
    /// A component or object was destroyed: the lists are about to change.
    void restamp();

  private:
    struct TypeList {
        std::type_index type;
        TypeTest test;
        std::vector<Component*> members;
    };

    std::vector<Component*> all_;  ///< owning
    /// Where in all_ the components attached since the last takeWaitingToStart begin: those
    /// wait without a list of their own (a level attaches hundreds of thousands at once).
    std::size_t attachedFrom_ = 0;
    std::vector<Component*> withFrameHandler_;
    std::vector<Component*> withFixedStepHandler_;
    /// Woken since the last takeWaitingToStart. Each was attached before that, so before every
    /// component from attachedFrom_ on.
    std::vector<Component*> woken_;
    bool wokenSorted_ = true;  ///< false once wake() appended out of attachment order
    std::uint64_t nextAttachOrder_ = 0;
    std::uint64_t stamp_ = 0;
    /// Built on first use; a scene is asked for few types, so a linear search finds them.
    /// Each list is held by pointer so that a returned list stays put when others are made.
    mutable std::vector<std::unique_ptr<TypeList>> byType_;
};

}  // namespace engine
