#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/type_builder.h"

namespace engine {

/// Every component type the engine can make, by name. Filled explicitly: each module exposes a
/// function such as `registerRenderComponents(ComponentRegistry&)` that the program calls.
class ComponentRegistry {
  public:
    /// Registers C under `name`, with its describe() if it has one. Registering the same type
    /// under the same name again returns the existing description; a name or type already
    /// taken otherwise is a programming error (std::logic_error).
    template <typename C>
    const ComponentType& add(std::string name);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    template <typename C>
    const ComponentType* find() const {
        return find(std::type_index(typeid(C)));
    }
    /// Registered names, sorted (for messages that list what is known).
    std::vector<std::string> names() const;

  private:
    /// Checks `name` and the type are free; returns an existing equal registration or null.
    const ComponentType* checkFree(const std::string& name, std::type_index type) const;
    const ComponentType& insert(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, const ComponentType*> byType_;
};

// Whether C overrides Component's empty handler: a pointer to the member names the class that
// declares it last. A handler C keeps private cannot be seen from here and counts as declared.
template <typename C>
constexpr bool declaresFrameHandler() {
    if constexpr (requires { &C::onFrame; })
        return !std::is_same_v<decltype(&C::onFrame), decltype(&Component::onFrame)>;
    else
        return true;
}
template <typename C>
constexpr bool declaresFixedStepHandler() {
    if constexpr (requires { &C::onFixedStep; })
        return !std::is_same_v<decltype(&C::onFixedStep), decltype(&Component::onFixedStep)>;
    else
        return true;
}

template <typename C>
const ComponentType& ComponentRegistry::add(std::string name) {
    static_assert(std::is_base_of_v<Component, C>, "components derive from engine::Component");
    if (const ComponentType* existing = checkFree(name, typeid(C)))
        return *existing;
    auto type = std::make_unique<ComponentType>(
        std::move(name), std::type_index(typeid(C)), []() -> ComponentType::Made {
            RefAnchor::Owned<C> made = RefAnchor::make<C>();
            // The block's head is found from the Component: it must start where C starts.
            if (static_cast<void*>(static_cast<Component*>(made.get())) != made.get())
                throw std::logic_error("component types derive from engine::Component alone");
            return made;
        });
    type->setHandlers(declaresFrameHandler<C>(), declaresFixedStepHandler<C>());
    if constexpr (requires(TypeBuilder<C> & builder) { C::describe(builder); }) {
        TypeBuilder<C> builder(*type);
        C::describe(builder);
    }
    return insert(std::move(type));
}

}  // namespace engine
