/*
 * Keeps the objects of a scene in creation order and owns them through plain pointers. Destroyed
 * objects stay in the list, where the lookups skip them, until compact() releases them. Changed
 * objects are gathered in a second, non-owning list that takeChangedObjects() hands over and
 * empties.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <utility>

#include "platform/core/component.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Components first: a component may look at its object while it goes.
    components_.releaseAll();
    for (SceneObject* object : objects_)
        RefAnchor::release(object);
}

ObjectRef Scene::createObject(std::string name) {
    SceneObject& made = makeObject({});
    made.setName(std::move(name));
    return made.ref();
}

SceneObject& Scene::makeObject(SceneObject::Name name) {
    RefAnchor::Owned<SceneObject> made =
        RefAnchor::make<SceneObject>(SceneObject::CreationKey(), engine_, *this, std::move(name));
    // Until the pointer is listed, the Owned handle still holds the object, so a failing push_back
    // frees it instead of leaking it.
    objects_.push_back(made.get());
    return *made.release();
}

ObjectRef Scene::findObject(std::string_view name) const {
    for (const SceneObject* object : objects_) {
        if (!object->destroyed() && object->name() == name)
            return object->ref();
    }
    return {};
}

std::vector<ObjectRef> Scene::rootObjects() const {
    std::vector<ObjectRef> roots;
    for (const SceneObject* object : objects_) {
        if (!object->destroyed() && object->parent_ == nullptr)
            roots.push_back(object->ref());
    }
    return roots;
}

std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(),
                      [](const SceneObject* object) { return !object->destroyed(); }));
}

std::vector<SceneObject*> Scene::takeChangedObjects() {
    // Before the first call every object changed so far carries the flag without being listed.
    const std::vector<SceneObject*>& noted = changesTaken_ ? changedObjects_ : objects_;
    // Clearing the flag lets the next change list the object again; left set, later changes would
    // go unnoticed.
    for (SceneObject* object : noted)
        object->changeNoted_ = false;
    changesTaken_ = true;
    return std::exchange(changedObjects_, {});
}

void Scene::compact() {
    if (!destroyedSinceCompact_)
        return;
    // Cleared before the releases, so a destruction noted while they run is kept for the next
    // call.
    destroyedSinceCompact_ = false;
    // This list does not own its objects, so it must drop the destroyed ones before they are
    // released below.
    std::erase_if(changedObjects_, [](const SceneObject* object) { return object->destroyed(); });
    components_.compact();
    std::erase_if(objects_, [](SceneObject* object) {
        if (!object->destroyed())
            return false;
        RefAnchor::release(object);
        return true;
    });
}

}  // namespace engine
