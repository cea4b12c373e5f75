#include "platform/core/scene_object.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace engine {

namespace {

const std::string kUntagged;

}  // namespace

SceneObject::SceneObject(CreationKey, Engine& engine, Scene& scene, std::string name)
    : engine_(&engine),
      scene_(&scene),
      id_(engine.nextObjectId_++),
      name_(std::move(name)),
      tag_(&kUntagged) {
    listAsChanged();
}

SceneObject::~SceneObject() = default;

ObjectRef SceneObject::ref() const {
    // Objects are always owned by their scene through a shared_ptr.
    auto* self = const_cast<SceneObject*>(this);
    return ObjectRef(self->weak_from_this(), self);
}

void SceneObject::listAsChanged() {
    if (!scene_->changesTaken_)
        return;  // no one keeps anything derived from this scene yet
    changeNoted_ = true;
    scene_->changedObjects_.push_back(this);
}

void SceneObject::setTag(std::string_view tag) {
    tag_ = tag.empty() ? &kUntagged : &engine_->tags_.intern(tag);
}

void SceneObject::setLayer(std::int32_t layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " of \"" + name_ +
                                "\" is not between 0 and 31");
    }
    layer_ = layer;
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* at = parent_; at != nullptr; at = at->parent_) {
        out = at->name_ + "/" + out;
    }
    return out;
}

void SceneObject::refreshActiveInHierarchy() {
    // An object with leaves only below it (a copied wall piece) is brought in line without the
    // list of the general walk.
    const bool onlyLeavesBelow =
        std::all_of(children_.begin(), children_.end(),
                    [](const SceneObject* child) { return child->children_.empty(); });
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

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    engine_->refreshActivationBelow(*this);
}

// ---- Placement ---------------------------------------------------------------------------------

Vec3 SceneObject::position() const {
    return parent_ == nullptr ? localPosition_ : parent_->toWorldPoint(localPosition_);
}

void SceneObject::setPosition(Vec3 worldPosition) {
    localPosition_ = parent_ == nullptr ? worldPosition : parent_->toLocalPoint(worldPosition);
    noteChange();
}

Rotation SceneObject::rotation() const {
    return parent_ == nullptr ? localRotation_
                              : (parent_->rotation() * localRotation_).normalized();
}

void SceneObject::setRotation(Rotation worldRotation) {
    worldRotation = worldRotation.normalized();
    localRotation_ = parent_ == nullptr
                         ? worldRotation
                         : (parent_->rotation().inverse() * worldRotation).normalized();
    noteChange();
}

Vec3 SceneObject::worldScale() const {
    return parent_ == nullptr ? localScale_ : Vec3::scale(parent_->worldScale(), localScale_);
}

Vec3 SceneObject::toWorldPoint(Vec3 localPoint) const {
    return position() + rotation() * Vec3::scale(worldScale(), localPoint);
}

Vec3 SceneObject::toLocalPoint(Vec3 worldPoint) const {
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

void SceneObject::setParent(ObjectRef newParent, ParentPlacement placement) {
    SceneObject* target = nullptr;
    if (!newParent.empty()) {
        if (!newParent.alive()) {
            throw std::invalid_argument("\"" + name_ + "\" cannot be put under a destroyed object");
        }
        target = &newParent.get();
        if (target == this || target->isDescendantOf(*this)) {
            throw std::invalid_argument("\"" + name_ +
                                        "\" cannot be put under itself or its own child \"" +
                                        target->name_ + "\"");
        }
        if (target->scene_ != scene_) {
            throw std::invalid_argument("\"" + name_ + "\" cannot be put under \"" + target->name_ +
                                        "\" of another scene");
        }
    }
    if (destroyed_)
        throw std::invalid_argument("the destroyed object \"" + name_ + "\" has no place");

    const Vec3 worldPosition = position();
    const Rotation worldRotation = rotation();
    const Vec3 scale = worldScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = target;
    if (target != nullptr)
        target->children_.push_back(this);
    noteChange();
    refreshActiveInHierarchy();

    if (placement == ParentPlacement::keepWorld) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent_ == nullptr ? Vec3::one() : parent_->worldScale();
        const auto divide = [](float value, float by) { return by == 0.0f ? value : value / by; };
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
    }
    engine_->refreshActivationBelow(*this);
}

ObjectRef SceneObject::child(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("\"" + name_ + "\" has " + std::to_string(children_.size()) +
                                " children; there is no child " + std::to_string(index));
    }
    return children_[index]->ref();
}

std::vector<ObjectRef> SceneObject::children() const {
    std::vector<ObjectRef> out;
    out.reserve(children_.size());
    for (const SceneObject* child : children_)
        out.push_back(child->ref());
    return out;
}

ObjectRef SceneObject::findChild(std::string_view name) const {
    for (const SceneObject* child : children_) {
        if (child->name_ == name)
            return child->ref();
    }
    return {};
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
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
        if (!visit(*at))
            return;
        for (auto child = at->children_.rbegin(); child != at->children_.rend(); ++child) {
            pending.push_back(*child);
        }
    }
}

// ---- Components --------------------------------------------------------------------------------

ComponentRef SceneObject::addComponent(const std::type_info& type) {
    const ComponentType* described = engine_->components().find(std::type_index(type));
    if (described == nullptr) {
        throw std::logic_error("the component type " + readableTypeName(type) +
                               " is not registered with the engine");
    }
    auto component = described->create();
    ComponentRef added = component->ref();
    engine_->attach(*this, std::move(component), *described);
    return added;
}

ComponentRef SceneObject::addComponentByName(std::string_view typeName) {
    const ComponentType* described = engine_->components().find(typeName);
    if (described == nullptr)
        return {};
    auto component = described->create();
    ComponentRef added = component->ref();
    engine_->attach(*this, std::move(component), *described);
    return added;
}

ComponentRef SceneObject::componentAt(std::size_t index) const {
    if (index >= components_.size()) {
        throw std::out_of_range("\"" + name_ + "\" has no component " + std::to_string(index));
    }
    return components_[index]->ref();
}

// ---- Messages ----------------------------------------------------------------------------------

void SceneObject::deliverMessage(std::string_view message, float argument) {
    // A receiver may destroy components of this object: work on a snapshot.
    const std::vector<std::shared_ptr<Component>> receivers = components_;
    const Component* sending = engine_->runningComponent_;
    const ObjectRef outerSender = std::exchange(
        engine_->messageSender_,
        sending != nullptr && !sending->destroyed() ? sending->object().ref() : ObjectRef());
    bool received = false;
    const std::string handler = "message \"" + std::string(message) + "\"";
    for (const auto& component : receivers) {
        if (component->destroyed())
            continue;
        const MessageInfo* info = component->type().findMessage(message);
        if (info == nullptr)
            continue;
        received = true;
        engine_->runGuarded(*component, handler, [&] { info->invoke(*component, argument); });
    }
    engine_->messageSender_ = outerSender;
    if (!received) {
        engine_->log().error("no component of \"" + path() + "\" receives the message \"" +
                             std::string(message) + "\"");
    }
}

}  // namespace engine
