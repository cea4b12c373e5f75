/*
 * Picks the room floors out of the builder's children and moves the target to the centre of one of
 * them plus the offset.
 */
#include "level/room_placement.h"

#include <stdexcept>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_holder.h"

namespace level {
namespace {

/// The centres of the rooms the builder under `levelObject` made, in its order.
std::vector<engine::Vec3> roomCentres(const engine::SceneObject& levelObject) {
    std::vector<engine::Vec3> floors;
    for (const engine::ObjectRef& child : levelObject.children()) {
        const engine::Ref<engine::MeshHolder> holder = child->findComponent<engine::MeshHolder>();
        if (holder && holder->hasMesh())
            floors.push_back(holder->mesh().bounds().center() + child->position());
    }
    // With r rooms and r - 1 corridors there are 2r - 1 floors: 7 floors keep the first 4, and an
    // empty list stays empty.
    floors.resize((floors.size() + 1) / 2);
    return floors;
}

}  // namespace

void RoomPlacement::Place() {
    const std::vector<engine::Vec3> rooms = roomCentres(level->object());
    if (rooms.empty()) {
        throw std::runtime_error("the level " + level->object().name() +
                                 " has no rooms yet; put the placement after its builder");
    }
    const auto count = static_cast<std::int64_t>(rooms.size());
    // The remainder keeps the sign of `room`: with 4 rooms, -1 becomes 3 and 5 becomes 1.
    const std::int64_t index = ((room % count) + count) % count;
    target->setPosition(rooms[static_cast<std::size_t>(index)] + offset);
}

}  // namespace level
