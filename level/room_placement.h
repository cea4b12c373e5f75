#pragma once

#include <cstdint>

#include "level/dungeon_creator.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec3.h"

namespace level {

/// Puts an object into a room of a generated level: the player at the start, a lamp or an
/// enemy in a chosen room. The builder lists its floors as all rooms, then one corridor fewer,
/// so the first half (rounded up) of its floors are the rooms, in the layout's order.
///
/// Put it after the level builder in the scene: it places its target when it starts, once the
/// builder has built. Call "Place" again after the level was rebuilt.
class RoomPlacement : public engine::Component {
  public:
    engine::Ref<DungeonCreator> level;  ///< the builder whose rooms count
    engine::ObjectRef target;           ///< the object moved
    /// Which room, from 0. Past the last room it wraps around (and a negative one counts from
    /// the end), so a layout with fewer rooms than the scene expects still gets every object
    /// into a room.
    std::int32_t room = 0;
    /// From the centre of the room's floor; unit: world units.
    engine::Vec3 offset;

    /// Moves the target; a level without floors is an error of the handler (the target stays).
    void Place();

    void onStart() override { Place(); }

    static void describe(engine::TypeBuilder<RoomPlacement>& type) {
        type.field("level", &RoomPlacement::level)
            .field("target", &RoomPlacement::target)
            .field("room", &RoomPlacement::room)
            .field("offset", &RoomPlacement::offset)
            .operation("Place", &RoomPlacement::Place);
    }
};

}  // namespace level
