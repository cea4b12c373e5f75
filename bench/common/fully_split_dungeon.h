#pragma once

// The dungeon the level benchmarks measure: every space that can be split is split, rooms are
// at least 10 x 10, built from the shipped floor material and wall templates.

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "level/dungeon_creator.h"
#include "platform/core/engine.h"

namespace bench {

/// An asset the benchmark cannot run without; a missing one ends the run with its message.
template <typename A>
engine::AssetRef<A> requiredAsset(engine::Engine& engine, const char* path) {
    auto loaded = engine.assets().load<A>(path);
    if (!loaded)
        throw std::runtime_error(loaded.error());
    return loaded.value();
}

/// Sets `creator` up for a fully split `side` x `side` dungeon.
inline void setUpFullySplitDungeon(level::DungeonCreator& creator, engine::Engine& engine,
                                   std::int32_t side) {
    creator.dungeonWidth = side;
    creator.dungeonLength = side;
    creator.maxIterations = std::numeric_limits<std::int32_t>::max();
    creator.roomWidthMin = 10;
    creator.roomLengthMin = 10;
    creator.corridorWidth = 3;
    creator.roomBottomCornerModifier = 0.1f;
    creator.roomTopCornerMidifier = 0.9f;
    creator.roomOffset = 1;
    creator.material = requiredAsset<engine::Material>(engine, "materials/dungeon_floor.json");
    creator.wallHorizontal =
        requiredAsset<engine::ObjectTemplate>(engine, "templates/dungeon_wall_horizontal.json");
    creator.wallVertical =
        requiredAsset<engine::ObjectTemplate>(engine, "templates/dungeon_wall_vertical.json");
}

}  // namespace bench
