/*
 * Implements an object in a scene's tree: identity, active flags, placement, parenting, components
 * and messages. Placement is stored as local values alone; world values are composed up the parent
 * chain on request, and the world setters convert back to local. The active state in the hierarchy
 * is cached instead, so a changed flag or parent must be followed by refreshActiveInHierarchy and
 * then by the engine's refreshActivationBelow. Components hang on a singly linked list in the
 * order they were attached.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

SceneObject::SceneObject(CreationKey, Engine& engine, Scene& scene, Name name)
    : scene_(&scene), id_(engine.nextObjectId_++), name_(std::move(name)) {
    listAsChanged();
}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    // Replaces the name value rather than editing it, since copies of this object may share the
    // old one. An empty name is stored as no value at all.
    name_ = name.empty() ? Name() : Name::make(std::move(name));
}

Engine& SceneObject::engine() const {
    return scene_->engine_;
}

ObjectRef SceneObject::ref() const {
    // The cast means that even a const object hands out a reference through which it can be
    // changed.
    return ObjectRef(const_cast<SceneObject*>(this));
}

void SceneObject::listAsChanged() {
    if (!scene_->changesTaken_)
        return;  // no one keeps anything derived from this scene yet
    // Set together with the list entry, so noteChange adds the object once. When the scene returns
    // early above, the flag stays false and a later change tries again.
    changeNoted_ = true;
    scene_->changedObjects_.push_back(this);
}

const std::string& SceneObject::tag() const {
    return engine().tags_.text(tag_);
}

void SceneObject::setTag(std::string_view tag) {
    // Masked to kNumberBits, the declared width of the tag_ bit-field.
    tag_ = engine().tags_.intern(tag) & ((1u << InternedStrings::kNumberBits) - 1u);
}

void SceneObject::setLayer(std::int32_t layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " of \"" + name() +
                                "\" is not between 0 and 31");
    }
    // kLayerCount - 1 is 31, five set bits, which matches the width of layer_. After the range
    // check the mask alters nothing.
    layer_ = static_cast<std::uint32_t>(layer) & (kLayerCount - 1u);
}

std::string SceneObject::path() const {
    std::string out = name();
    // Grows the text from the right: a "Box" under "Shelf" under "Room" goes from "Box" to
    // "Shelf/Box" to "Room/Shelf/Box".
    for (const SceneObject* at = parent_; at != nullptr; at = at->parent_) {
        out = at->name() + "/" + out;
    }
    return out;
}

void SceneObject::refreshActiveInHierarchy() {
    // An object with leaves only below it (a copied wall piece) is brought in line without the
    // list of the general walk.
    const bool onlyLeavesBelow =
        std::all_of(children_.begin(), children_.end(),
                    [](const SceneObject* child) { return child->children_.empty(); });
    // Also true without children, as all_of holds for an empty list. The parent's cached flag is
    // taken as correct, here and in the walk below.
    if (onlyLeavesBelow) {
        activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
        for (SceneObject* child : children_)
            child->activeInHierarchy_ = child->activeSelf_ && activeInHierarchy_;
        return;
    }
    // Parents before children: a child reads the value its parent just got.
    std::vector<SceneObject*> pending{this};
    while (!pending.empty()) {
        SceneObject* at = pending.back();
        pending.pop_back();
        const bool parentActive = at->parent_ == nullptr || at->parent_->activeInHierarchy_;
        at->activeInHierarchy_ = at->activeSelf_ && parentActive;
        for (SceneObject* child : at->children_)
            pending.push_back(child);
    }
}

// The own flag changes first, then the cached flags derived from it, and the engine is told last
// so that it sees the final state. Under an inactive parent, switching on sets activeSelf_ but the
// object stays inactive in the hierarchy.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    engine().refreshActivationBelow(*this);
}

// ---- Placement ---------------------------------------------------------------------------------

void SceneObject::setPosition(Vec3 worldPosition) {
    localPosition_ = parent_ == nullptr ? worldPosition : parent_->toLocalPoint(worldPosition);
    noteChange();
}

// Needs a parent; rotation() handles the root case. parent_->rotation() climbs in the same way up
// to the root, and normalizing keeps rounding errors from building up along the chain.
Rotation SceneObject::composedRotation() const {
    return (parent_->rotation() * localRotation_).normalized();
}

void SceneObject::setRotation(Rotation worldRotation) {
    worldRotation = worldRotation.normalized();
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one, in that order.
    localRotation_ = parent_ == nullptr
                         ? worldRotation
                         : (parent_->rotation().inverse() * worldRotation).normalized();
    noteChange();
}

Vec3 SceneObject::composedScale() const {
    return Vec3::scale(parent_->worldScale(), localScale_);
}

Vec3 SceneObject::toWorldPoint(Vec3 localPoint) const {
    // Scales first, then rotates, then moves. At position (10, 0, 0), unrotated and with scale 2,
    // the local point (1, 0, 0) becomes (12, 0, 0).
    return position() + rotation() * Vec3::scale(worldScale(), localPoint);
}

Vec3 SceneObject::toLocalPoint(Vec3 worldPoint) const {
    // Undoes toWorldPoint in reverse order: move back, rotate back, then divide by the scale. In
    // the example there, 12 - 10 = 2 and 2 / 2 = 1.
    const Vec3 unrotated = rotation().inverse() * (worldPoint - position());
    const Vec3 scale = worldScale();
    // A zero scale squashes an axis: every point on it maps to 0 there.
    const auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y),
            divide(unrotated.z, scale.z)};
}

// ---- Hierarchy ---------------------------------------------------------------------------------

ObjectRef SceneObject::parent() const {
    return parent_ == nullptr ? ObjectRef() : parent_->ref();
}

// The checks come before the first change, so a refused call leaves the tree as it was. Naming the
// present parent again is allowed and moves the object to the end of that parent's children.
void SceneObject::setParent(ObjectRef newParent, ParentPlacement placement) {
    SceneObject* target = nullptr;
    if (!newParent.empty()) {
        if (!newParent.alive()) {
            throw std::invalid_argument("\"" + name() +
                                        "\" cannot be put under a destroyed object");
        }
        target = &newParent.get();
        // Prevents a cycle, in which the walks along parent_ would not end.
        if (target == this || target->isDescendantOf(*this)) {
            throw std::invalid_argument("\"" + name() +
                                        "\" cannot be put under itself or its own child \"" +
                                        target->name() + "\"");
        }
        if (target->scene_ != scene_) {
            throw std::invalid_argument("\"" + name() + "\" cannot be put under \"" +
                                        target->name() + "\" of another scene");
        }
    }
    if (destroyed_)
        throw std::invalid_argument("the destroyed object \"" + name() + "\" has no place");

    // Taken before relinking, because these values are composed through parent_ and would change
    // with it.
    const Vec3 worldPosition = position();
    const Rotation worldRotation = rotation();
    const Vec3 scale = worldScale();
    if (parent_ != nullptr)
        parent_->children_.remove(this);
    parent_ = target;
    if (target != nullptr)
        target->children_.pushBack(this);
    noteChange();
    refreshActiveInHierarchy();

    if (placement == ParentPlacement::keepWorld) {
        // parent_ is the new parent by now, so both setters work out local values that keep the
        // old place in the world.
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ == nullptr ? Vec3::one() : parent_->worldScale();
        // A zero parent scale leaves the value undivided, unlike in toLocalPoint, where the result
        // is 0. World scale 6 under a parent scale of 2 gives 3; under 0 it stays 6. localScale_
        // can be written directly, as the setters above have already noted the change.
        const auto divide = [](float value, float by) { return by == 0.0f ? value : value / by; };
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
    }
    // Comes last, so the engine meets the new parent, placement and active flags together.
    engine().refreshActivationBelow(*this);
}

ObjectRef SceneObject::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("\"" + name() + "\" has " + std::to_string(children_.size()) +
                                " children; there is no child " + std::to_string(index));
    }
    return children_[index]->ref();
}

// Returns a separate list of references, so the caller can re-parent children while looping over
// it.
std::vector<ObjectRef> SceneObject::children() const {
    std::vector<ObjectRef> out;
    out.reserve(children_.size());
    for (const SceneObject* child : children_)
        out.push_back(child->ref());
    return out;
}

ObjectRef SceneObject::findChild(std::string_view name) const {
    for (const SceneObject* child : children_) {
        if (child->name() == name)
            return child->ref();
    }
    return {};
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object does not count as its own descendant.
    for (const SceneObject* at = parent_; at != nullptr; at = at->parent_) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::visitBelow(const std::function<bool(const SceneObject&)>& visit) const {
    // Depth first without recursion: deep hierarchies cannot exhaust the stack.
    std::vector<const SceneObject*> pending{this};
    while (!pending.empty()) {
        const SceneObject* at = pending.back();
        pending.pop_back();
        // A false result ends the whole walk, not just this branch.
        if (!visit(*at))
            return;
        // Pushed in reverse because the stack hands back the last entry first. With children A and
        // B, B goes in before A, so A and its descendants are visited before B. The stack holds
        // plain pointers, so `visit` must not destroy objects.
        for (auto child = at->children_.rbegin(); child != at->children_.rend(); ++child) {
            pending.push_back(*child);
        }
    }
}

// ---- Components --------------------------------------------------------------------------------

ComponentRef SceneObject::addComponent(const std::type_info& type) {
    const ComponentType* described = engine().components().find(std::type_index(type));
    if (described == nullptr) {
        throw std::logic_error("the component type " + readableTypeName(type) +
                               " is not registered with the engine");
    }
    auto component = described->create();
    // Taken before the component is moved into attach, after which the local variable no longer
    // owns it.
    ComponentRef added = component->ref();
    engine().attach(*this, std::move(component), *described);
    return added;
}

ComponentRef SceneObject::addComponentByName(std::string_view typeName) {
    const ComponentType* described = engine().components().find(typeName);
    // An unknown name gives an empty reference, where the overload taking a type throws.
    if (described == nullptr)
        return {};
    auto component = described->create();
    ComponentRef added = component->ref();
    engine().attach(*this, std::move(component), *described);
    return added;
}

std::size_t SceneObject::componentCount() const {
    std::size_t count = 0;
    for (const Component* at = firstComponent_; at != nullptr; at = at->nextOnObject_)
        ++count;
    return count;
}

ComponentRef SceneObject::componentAt(std::size_t index) const {
    std::size_t remaining = index;
    for (const Component* at = firstComponent_; at != nullptr; at = at->nextOnObject_) {
        // Compares before counting down: for index 2 the values tested are 2, 1 and 0, which stops
        // at the third component.
        if (remaining-- == 0)
            return at->ref();
    }
    throw std::out_of_range("\"" + name() + "\" has no component " + std::to_string(index));
}

std::vector<Component*> SceneObject::componentsNow() const {
    std::vector<Component*> now;
    for (Component* at = firstComponent_; at != nullptr; at = at->nextOnObject_)
        now.push_back(at);
    return now;
}

void SceneObject::appendComponent(Component& component) {
    // `link` points at the pointer to be filled, so an empty list needs no case of its own. The
    // new component's own nextOnObject_ should be null, or what follows it joins the list too.
    Component** link = &firstComponent_;
    while (*link != nullptr)
        link = &(*link)->nextOnObject_;
    *link = &component;
}

void SceneObject::unlinkComponent(const Component& component) {
    // The removed component keeps its own nextOnObject_. One that is not in the list changes
    // nothing.
    for (Component** link = &firstComponent_; *link != nullptr; link = &(*link)->nextOnObject_) {
        if (*link == &component) {
            *link = component.nextOnObject_;
            return;
        }
    }
}

// ---- Messages ----------------------------------------------------------------------------------

void SceneObject::deliverMessage(std::string_view message, float argument) {
    // A receiver may destroy components of this object: work on a snapshot.
    const std::vector<Component*> receivers = componentsNow();
    Engine& host = engine();
    const Component* sending = host.runningComponent_;
    // For the length of this delivery the sender is the object whose component is running, or
    // empty if there is none or it is destroyed. The previous sender is kept because a handler may
    // deliver a message in turn.
    const ObjectRef outerSender = std::exchange(
        host.messageSender_,
        sending != nullptr && !sending->destroyed() ? sending->object().ref() : ObjectRef());
    bool received = false;
    const std::string handler = "message \"" + std::string(message) + "\"";
    for (Component* component : receivers) {
        // An earlier receiver may have destroyed this one. The snapshot holds plain pointers, so
        // the test relies on destroyed components staying in memory until the loop ends.
        if (component->destroyed())
            continue;
        const MessageInfo* info = component->type().findMessage(message);
        if (info == nullptr)
            continue;
        // Set before the call, so the error below reports a missing handler and not one that
        // failed.
        received = true;
        host.runGuarded(*component, handler, [&] { info->invoke(*component, argument); });
    }
    // Gives an enclosing delivery its own sender back.
    host.messageSender_ = outerSender;
    if (!received) {
        host.log().error("no component of \"" + path() + "\" receives the message \"" +
                         std::string(message) + "\"");
    }
}

}  // namespace engine
