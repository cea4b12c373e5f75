/*
 * Holds a scene's components in one owning list and mirrors them in plain lists by handler, by
 * type and by waiting to start. Adding appends to the lists that apply, and compaction removes
 * destroyed components from the mirrors before releasing them. Components waiting to start come
 * from two places, the woken list and the tail of the owning list, which are joined in order of
 * attachment.
 */
#include "platform/core/scene_components.h"

#include <algorithm>
#include <atomic>
#include <utility>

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

// The atomic increment gives each list its own number even when scenes are built on several
// threads.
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
    // Set because the tail of all_ already lists the component; wake() sees the flag and does not
    // list it a second time.
    added->waitingToStart_ = true;
    for (const auto& list : byType_) {
        if (list->test(*added))
            list->members.push_back(added);
    }
    restamp();
}

void SceneComponents::compact() {
    std::erase_if(withFrameHandler_, isDestroyed);
    std::erase_if(withFixedStepHandler_, isDestroyed);
    std::erase_if(woken_, isDestroyed);
    for (const auto& list : byType_)
        std::erase_if(list->members, isDestroyed);
    // Last: this lets go of the components the lists above pointed to.
    std::size_t kept = 0;
    // Adjusted in a copy, because the loop compares old positions with the old start. With five
    // components, a start of 3, and 1 and 4 destroyed, three are kept and the start becomes 2, the
    // new place of old 3.
    std::size_t attachedFrom = attachedFrom_;
    for (std::size_t at = 0; at < all_.size(); ++at) {
        Component* component = all_[at];
        if (!component->destroyed()) {
            all_[kept++] = component;
            continue;
        }
        if (at < attachedFrom_)
            --attachedFrom;
        RefAnchor::release(component);
    }
    all_.resize(kept);
    attachedFrom_ = attachedFrom;
}

void SceneComponents::releaseAll() {
    // The plain lists go first, so none of them points to a released component. A second call
    // finds everything empty and does nothing.
    withFrameHandler_.clear();
    withFixedStepHandler_.clear();
    woken_.clear();
    byType_.clear();
    for (Component* component : all_)
        RefAnchor::release(component);
    all_.clear();
    attachedFrom_ = 0;
}

std::vector<Component*> SceneComponents::takeWaitingToStart() {
    if (!wokenSorted_) {
        std::sort(woken_.begin(), woken_.end(), [](const Component* a, const Component* b) {
            return a->attachOrder_ < b->attachOrder_;
        });
        wokenSorted_ = true;
    }
    std::vector<Component*> waiting = std::exchange(woken_, {});
    const auto attached = all_.begin() + static_cast<std::ptrdiff_t>(attachedFrom_);
    // Woken components were attached before the tail, so appending keeps the order: woken 7 and 2
    // with a tail of 9 and 10 give 2, 7, 9, 10.
    waiting.insert(waiting.end(), attached, all_.end());
    attachedFrom_ = all_.size();
    return waiting;
}

void SceneComponents::wake(Component& component) {
    if (component.started() || component.waitingToStart_)
        return;
    component.waitingToStart_ = true;
    // Comparing with the last entry is enough: 5 after 2 and 7 marks the list unsorted, and the
    // mark stays until the next take sorts it.
    if (!woken_.empty() && woken_.back()->attachOrder_ > component.attachOrder_)
        wokenSorted_ = false;
    woken_.push_back(&component);
}

const std::vector<Component*>& SceneComponents::ofType(std::type_index type, TypeTest test) const {
    for (const auto& list : byType_) {
        if (list->type == type)
            return list->members;
    }
    auto made = std::make_unique<TypeList>(TypeList{type, test, {}});
    // Walking all_ gives attachment order; destroyed components not yet compacted are included.
    for (Component* component : all_) {
        if (test(*component))
            made->members.push_back(component);
    }
    byType_.push_back(std::move(made));
    return byType_.back()->members;
}

}  // namespace engine
