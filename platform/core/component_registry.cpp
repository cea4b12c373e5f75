/*
 * Keeps the known component types in two maps that are filled together: byName_ owns each
 * description and byType_ points at the same one. The add template asks checkFree first and goes
 * on to insert only when the answer is null.
 */
#include "platform/core/component_registry.h"

#include <stdexcept>

#include "platform/core/type_name.h"

namespace engine {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    const auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_)
        out.push_back(name);
    return out;
}

const ComponentType* ComponentRegistry::checkFree(const std::string& name,
                                                  std::type_index type) const {
    const ComponentType* sameName = find(name);
    const ComponentType* sameType = find(type);
    // Both lookups give the same pointer only if this name and type were registered together; a
    // name held by another type fails here and throws below.
    if (sameName != nullptr && sameName == sameType)
        return sameName;
    if (sameName != nullptr) {
        throw std::logic_error("the component name \"" + name + "\" is already registered");
    }
    if (sameType != nullptr) {
        throw std::logic_error("the component type " + std::string(type.name()) +
                               " is already registered as \"" + sameType->name() + "\"");
    }
    return nullptr;
}

const ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    const ComponentType& added = *type;
    // The raw pointer must be taken before the next statement moves the owner away.
    byType_.emplace(type->cppType(), type.get());
    byName_.emplace(type->name(), std::move(type));
    return added;
}

}  // namespace engine
