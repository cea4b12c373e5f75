#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/graphics/camera_view.h"
#include "platform/graphics/matrix4.h"

namespace engine {

class Mesh;
class MeshRenderer;
class Scene;
class SceneObject;

/// What frame planning keeps of each mesh renderer of the active scene from one frame to the
/// next: its mesh, its placement in the world and its bounding sphere. They are derived again
/// only for renderers whose object (or an ancestor) moved, whose object's components changed,
/// or whose mesh changed; a level of thousands of wall pieces that stand still costs nothing
/// per frame for them.
///
/// Renderers live in slots: a slot keeps its number while its renderer lives (a spatial index
/// may refer to it) and is reused once the renderer is gone.
class DrawableCache {
  public:
    static constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

    struct Drawable {
        MeshRenderer* renderer = nullptr;  ///< null: the slot is free
        const SceneObject* object = nullptr;
        /// The mesh to draw; null when there is nothing to draw (no mesh holder, no mesh, no
        /// triangles, or a placement that is not finite).
        const Mesh* mesh = nullptr;
        Matrix4 world;
        BoundingSphere sphere;
        bool mirrored = false;  ///< the placement turns triangles around
        /// The place of the renderer among the scene's renderers (order of attachment).
        std::uint32_t rank = 0;
        std::uint32_t nextOfObject = kNoSlot;  ///< the next slot of a renderer on the same object
        const Mesh* watched = nullptr;         ///< the mesh whose changes this slot follows
        bool stale = true;
    };

    /// Brings the slots in step with `scene` (any scene: a scene new to the cache starts
    /// afresh). With `takeChanges`, reads the scene's list of changed objects, which only one
    /// cache per scene may do; without, derives every slot anew.
    void update(Scene& scene, bool takeChanges);

    const Drawable& at(std::uint32_t slot) const { return slots_[slot]; }
    std::size_t slotCount() const { return slots_.size(); }
    /// The slots of the live renderers in the scene's order.
    const std::vector<std::uint32_t>& order() const { return order_; }
    /// Whether the last update started afresh: every slot number was given out anew.
    bool restarted() const { return restarted_; }
    /// Otherwise, the slots derived anew or freed by the last update, each once.
    const std::vector<std::uint32_t>& touched() const { return touched_; }

  private:
    struct MeshWatch {
        std::uint64_t revision = 0;
        std::uint32_t users = 0;
    };

    void restart(Scene& scene);
    /// Matches the slots to the scene's renderers after components came or went.
    void resync(const Scene& scene);
    std::uint32_t occupy(MeshRenderer& renderer);
    void release(std::uint32_t slot);
    void markStale(std::uint32_t slot);
    void markObjectStale(const SceneObject& object);
    void markChangedMeshesStale();
    void unwatch(Drawable& drawable);
    void touch(std::uint32_t slot);

    const Scene* scene_ = nullptr;
    bool restarted_ = false;
    std::uint64_t componentsStamp_ = 0;
    std::vector<Drawable> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> stale_;
    std::vector<std::uint32_t> touched_;
    std::vector<bool> touchedFlag_;
    /// The first slot of each object's renderers (more follow through nextOfObject).
    std::unordered_map<const SceneObject*, std::uint32_t> slotsOfObject_;
    /// The meshes of non-stale slots: each is kept alive by the mesh holder it came from,
    /// which cannot change or go without its object being listed as changed.
    std::unordered_map<const Mesh*, MeshWatch> meshes_;
};

}  // namespace engine
