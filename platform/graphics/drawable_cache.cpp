/*
 * Carries what drawing needs of each mesh renderer from one update to the next and derives it
 * again only where something changed. An update first matches the slots to the scene's renderers,
 * then marks slots stale through changed objects and changed meshes, and at last works through the
 * stale list. That order matters: marking looks renderers up by object, so the lookup must be
 * current, and meshes may be read only after the slots of changed objects have let go of theirs.
 * Slots that are derived or freed on the way gather in the touched list, which callers read after
 * the update.
 */
#include "platform/graphics/drawable_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/graphics/world_placement.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
namespace {

/// The sphere around a mesh's box placed by `world`: centred on the box's centre, reaching
/// its farthest corner. Opposite corners lie equally far, so four of the eight are measured.
BoundingSphere sphereAround(const Bounds& bounds, const Matrix4& world) {
    // Half of the box along each axis. With an identity world, a box of size (2, 4, 4) gives (1,
    // 2, 2), and each corner measured lies 3 from the centre.
    const Vec3 half = bounds.size() * 0.5f;
    float radius = 0.0f;
    for (const float y : {-half.y, half.y}) {
        for (const float z : {-half.z, half.z})
            radius = std::max(radius, world.transformDirection({half.x, y, z}).length());
    }
    return {world.transformPoint(bounds.center()), radius};
}

}  // namespace

void DrawableCache::update(Scene& scene, bool takeChanges) {
    // Only the flags that the last update set are cleared, so the cost follows the number of
    // touched slots and not the size of the level. This needs the old list, hence it comes before
    // the clear.
    for (const std::uint32_t slot : touched_)
        touchedFlag_[slot] = false;
    touched_.clear();
    restarted_ = &scene != scene_ || !takeChanges || !scene.listsChanges();
    if (restarted_)
        restart(scene);
    // A restart leaves the kept stamp at 0, so a scene with any other stamp is matched in full
    // here.
    if (scene.componentsStamp() != componentsStamp_)
        resync(scene);
    if (takeChanges) {
        // After a restart every slot is stale already.
        for (const SceneObject* object : scene.takeChangedObjects()) {
            if (!restarted_)
                markObjectStale(*object);
        }
    }
    // Must follow the loop over changed objects: this reads the watched meshes, and a mesh whose
    // holder changed or went may be gone. Marking the object's slots has dropped such meshes from
    // the watch list by now.
    markChangedMeshesStale();

    // Parents' placements are composed once for all the slots derived in this update.
    WorldPlacements placements;
    for (const std::uint32_t slot : stale_) {
        Drawable& drawable = slots_[slot];
        if (drawable.renderer == nullptr || !drawable.stale)
            continue;
        drawable.stale = false;
        // Cleared before the early exits below, so each of them leaves a slot with nothing to
        // draw. The slot is touched all the same, so that readers learn of it.
        drawable.mesh = nullptr;
        touch(slot);
        const Ref<MeshHolder> holder = drawable.object->findComponent<MeshHolder>();
        if (holder.empty() || !holder->hasMesh())
            continue;
        const Mesh& mesh = holder->mesh();
        MeshWatch& watch = meshes_[&mesh];
        // Overwriting the revision hides no change from other slots: those that watched an older
        // one were marked stale just before. The watch is set up ahead of the triangle test, so an
        // empty mesh that is filled later brings its slot back.
        watch.revision = mesh.revision();
        ++watch.users;
        drawable.watched = &mesh;
        if (mesh.triangleCount() == 0)
            continue;
        drawable.world = placements.of(*drawable.object);
        drawable.sphere = sphereAround(mesh.bounds(), drawable.world);
        if (!isFinite(drawable.sphere.center) || !std::isfinite(drawable.sphere.radius))
            continue;
        // A negative determinant means an odd number of flipped axes: scale (-1, 1, 1) gives -1
        // and is mirrored, (-1, -1, 1) gives 1 and is not.
        drawable.mirrored = drawable.world.linearDeterminant() < 0.0f;
        drawable.mesh = &mesh;
    }
    stale_.clear();
}

// Forgets everything without releasing slot by slot, and so without following a pointer into the
// former scene. The touched list needs no entries for the old slots, as restarted() tells readers
// that all numbers are new.
void DrawableCache::restart(Scene& scene) {
    scene_ = &scene;
    componentsStamp_ = 0;
    slots_.clear();
    freeSlots_.clear();
    order_.clear();
    stale_.clear();
    slotsOfObject_.clear();
    meshes_.clear();
}

void DrawableCache::resync(const Scene& scene) {
    componentsStamp_ = scene.componentsStamp();
    // Renderers keep their order of attachment and new ones come last, so one walk over the
    // old order and the scene's list tells the ones kept, gone and new apart.
    std::vector<std::uint32_t> order;
    // With A, B, C in the old order and A, C, D in the scene, A is kept, B is released on the way
    // to C, and D finds the old order used up and gets a slot, here the one B left. The ranks
    // become 0, 1, 2.
    std::size_t old = 0;
    for (Component* component : scene.componentList<MeshRenderer>()) {
        if (component->destroyed())
            continue;
        auto& renderer = static_cast<MeshRenderer&>(*component);
        // The stored renderer pointers are only compared, as those passed over may point to
        // renderers that are gone.
        while (old < order_.size() && slots_[order_[old]].renderer != &renderer)
            release(order_[old++]);
        std::uint32_t slot = kNoSlot;
        if (old < order_.size()) {
            slot = order_[old++];
            // A renderer made at the address of a gone one, on another object.
            if (slots_[slot].object != &renderer.object()) {
                release(slot);
                slot = kNoSlot;
            }
        }
        if (slot == kNoSlot)
            slot = occupy(renderer);
        slots_[slot].rank = static_cast<std::uint32_t>(order.size());
        order.push_back(slot);
    }
    while (old < order_.size())
        release(order_[old++]);
    order_ = std::move(order);
}

std::uint32_t DrawableCache::occupy(MeshRenderer& renderer) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Drawable& drawable = slots_[slot];
    drawable = Drawable{};
    drawable.renderer = &renderer;
    drawable.object = &renderer.object();
    // A further renderer on the same object goes to the front of the chain: with slot 3 present,
    // adding 5 makes the map name 5, and 5 lead on to 3.
    auto [head, added] = slotsOfObject_.try_emplace(drawable.object, slot);
    if (!added) {
        drawable.nextOfObject = head->second;
        head->second = slot;
    }
    stale_.push_back(slot);
    return slot;
}

// Frees an occupied slot: lets go of its mesh, takes it out of its object's chain and offers the
// number for reuse. The chain is mended before the slot is reset, since the reset wipes the object
// and the link it needs.
void DrawableCache::release(std::uint32_t slot) {
    Drawable& drawable = slots_[slot];
    unwatch(drawable);
    const auto head = slotsOfObject_.find(drawable.object);
    if (head->second == slot) {
        if (drawable.nextOfObject == kNoSlot)
            slotsOfObject_.erase(head);
        else
            head->second = drawable.nextOfObject;
    } else {
        std::uint32_t at = head->second;
        while (slots_[at].nextOfObject != slot)
            at = slots_[at].nextOfObject;
        slots_[at].nextOfObject = drawable.nextOfObject;
    }
    drawable = Drawable{};
    freeSlots_.push_back(slot);
    touch(slot);
}

void DrawableCache::markStale(std::uint32_t slot) {
    Drawable& drawable = slots_[slot];
    // Keeps a slot in the stale list once, even when both its object and an ancestor of it are
    // listed as changed.
    if (drawable.stale)
        return;
    drawable.stale = true;
    unwatch(drawable);
    stale_.push_back(slot);
}

void DrawableCache::markObjectStale(const SceneObject& changed) {
    // The renderers of the object and of everything below it: their world placements hang on
    // this object's.
    std::vector<const SceneObject*> pending{&changed};
    while (!pending.empty()) {
        const SceneObject& object = *pending.back();
        pending.pop_back();
        if (object.destroyed())
            continue;  // its renderers went with it
        if (const auto found = slotsOfObject_.find(&object); found != slotsOfObject_.end()) {
            for (std::uint32_t slot = found->second; slot != kNoSlot;
                 slot = slots_[slot].nextOfObject) {
                markStale(slot);
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i)
            pending.push_back(&object.child(i).get());
    }
}

void DrawableCache::markChangedMeshesStale() {
    std::vector<const Mesh*> changed;
    // Changed meshes are collected first, because marking a slot stale can erase entries from the
    // map this loop walks.
    for (const auto& [mesh, watch] : meshes_) {
        if (mesh->revision() != watch.revision)
            changed.push_back(mesh);
    }
    if (changed.empty())
        return;
    for (const std::uint32_t slot : order_) {
        const Mesh* watched = slots_[slot].watched;
        if (watched != nullptr &&
            std::find(changed.begin(), changed.end(), watched) != changed.end())
            markStale(slot);
    }
}

void DrawableCache::unwatch(Drawable& drawable) {
    if (drawable.watched == nullptr)
        return;
    // The entry goes with its last user, so the map holds no mesh that no slot follows. The
    // pointer serves only as a key here and is not followed.
    if (const auto found = meshes_.find(drawable.watched);
        found != meshes_.end() && --found->second.users == 0) {
        meshes_.erase(found);
    }
    drawable.watched = nullptr;
}

void DrawableCache::touch(std::uint32_t slot) {
    // Grows at least twofold to keep resizes rare: with 8 flags, slot 8 asks for max(9, 16) = 16.
    // New flags start out false.
    if (touchedFlag_.size() <= slot)
        touchedFlag_.resize(std::max<std::size_t>(slot + 1, touchedFlag_.size() * 2));
    if (touchedFlag_[slot])
        return;
    touchedFlag_[slot] = true;
    touched_.push_back(slot);
}

}  // namespace engine
