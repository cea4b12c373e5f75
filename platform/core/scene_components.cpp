#include "platform/core/scene_components.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace engine {
namespace {

bool isDestroyed(const Component* component) {
    return component->destroyed();
}

}  // namespace

void SceneComponents::add(std::shared_ptr<Component> component) {
    Component* added = component.get();
    const ComponentType& type = added->type();
    if (type.hasFrameHandler())
        withFrameHandler_.push_back(added);
    if (type.hasFixedStepHandler())
        withFixedStepHandler_.push_back(added);
    unstarted_.push_back(added);
    for (const auto& list : byType_) {
        if (list->test(*added))
            list->members.push_back(added);
    }
    all_.push_back(std::move(component));
}

void SceneComponents::compact() {
    std::erase_if(withFrameHandler_, isDestroyed);
    std::erase_if(withFixedStepHandler_, isDestroyed);
    std::erase_if(unstarted_, isDestroyed);
    for (const auto& list : byType_)
        std::erase_if(list->members, isDestroyed);
    // Last: this lets go of the components the lists above pointed to.
    std::erase_if(all_, [](const auto& component) { return component->destroyed(); });
}

const std::vector<Component*>& SceneComponents::ofType(std::type_index type, TypeTest test) const {
    for (const auto& list : byType_) {
        if (list->type == type)
            return list->members;
    }
    auto made = std::make_unique<TypeList>(TypeList{type, test, {}});
    for (const auto& component : all_) {
        if (test(*component))
            made->members.push_back(component.get());
    }
    byType_.push_back(std::move(made));
    return byType_.back()->members;
}

}  // namespace engine
