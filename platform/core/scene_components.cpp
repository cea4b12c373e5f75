#include "platform/core/scene_components.h"

#include <algorithm>
#include <atomic>

#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace engine {
namespace {

bool isDestroyed(const Component* component) {
    return component->destroyed();
}

/// The last stamp handed out; scenes may be built on a loading thread.
std::atomic<std::uint64_t> lastStamp{0};

}  // namespace

SceneComponents::SceneComponents() : stamp_(++lastStamp) {}

void SceneComponents::restamp() {
    stamp_ = ++lastStamp;
}

void SceneComponents::add(RefAnchor::Owned<Component> component) {
    // Owned by the list from here on; listed first, so that a failure leaves it to `component`.
    all_.push_back(component.get());
    Component* added = component.release();
    const ComponentType& type = added->type();
    if (type.hasFrameHandler())
        withFrameHandler_.push_back(added);
    if (type.hasFixedStepHandler())
        withFixedStepHandler_.push_back(added);
    // 2^59 attachments to one scene are out of reach.
    added->attachOrder_ =
        nextAttachOrder_++ & ((std::uint64_t{1} << Component::kAttachOrderBits) - 1);
    added->waitingToStart_ = true;
    waiting_.push_back(added);
    for (const auto& list : byType_) {
        if (list->test(*added))
            list->members.push_back(added);
    }
    restamp();
}

void SceneComponents::compact() {
    std::erase_if(withFrameHandler_, isDestroyed);
    std::erase_if(withFixedStepHandler_, isDestroyed);
    std::erase_if(waiting_, isDestroyed);
    for (const auto& list : byType_)
        std::erase_if(list->members, isDestroyed);
    // Last: this lets go of the components the lists above pointed to.
    std::erase_if(all_, [](Component* component) {
        if (!component->destroyed())
            return false;
        RefAnchor::release(component);
        return true;
    });
}

void SceneComponents::releaseAll() {
    withFrameHandler_.clear();
    withFixedStepHandler_.clear();
    waiting_.clear();
    byType_.clear();
    for (Component* component : all_)
        RefAnchor::release(component);
    all_.clear();
}

std::vector<Component*>& SceneComponents::waitingToStart() {
    if (!waitingSorted_) {
        std::sort(waiting_.begin(), waiting_.end(), [](const Component* a, const Component* b) {
            return a->attachOrder_ < b->attachOrder_;
        });
        waitingSorted_ = true;
    }
    return waiting_;
}

void SceneComponents::wake(Component& component) {
    if (component.started() || component.waitingToStart_)
        return;
    component.waitingToStart_ = true;
    if (!waiting_.empty() && waiting_.back()->attachOrder_ > component.attachOrder_)
        waitingSorted_ = false;
    waiting_.push_back(&component);
}

const std::vector<Component*>& SceneComponents::ofType(std::type_index type, TypeTest test) const {
    for (const auto& list : byType_) {
        if (list->type == type)
            return list->members;
    }
    auto made = std::make_unique<TypeList>(TypeList{type, test, {}});
    for (Component* component : all_) {
        if (test(*component))
            made->members.push_back(component);
    }
    byType_.push_back(std::move(made));
    return byType_.back()->members;
}

}  // namespace engine
