#include "level/dungeon_creator.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "dungeon/dugeon_generator.h"
#include "dungeon/grid_arithmetic.h"
#include "dungeon/layout_limits.h"
#include "level/engine_random_source.h"
#include "level/flat_rectangle.h"
#include "platform/core/engine.h"
#include "platform/math/int_vec2.h"
#include "platform/math/rotation.h"
#include "platform/math/vec3.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"

namespace level {
namespace {

/// `value` with one decimal, e.g. 3.0 or -12.0.
std::string oneDecimal(float value) {
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
    assert(written.ec == std::errc());
    return std::string(text.data(), written.ptr);
}

/// "Mesh(3.0, 4.0)" for the corner (3, 4): floors are told apart by their bottom-left corner.
std::string floorName(engine::Vec2 bottomLeftCorner) {
    return "Mesh(" + oneDecimal(bottomLeftCorner.x) + ", " + oneDecimal(bottomLeftCorner.y) + ")";
}

engine::Vec2 floatCorner(dungeon::IntVec2 corner) {
    return engine::IntVec2(corner.x, corner.y).toVec2();
}

GridPoint gridPointOf(engine::Vec2 corner) {
    return {dungeon::truncateToGrid(corner.x), dungeon::truncateToGrid(corner.y)};
}

/// Wall steps along the edges of every rectangle of the layout, counted before anything is
/// built so that an oversized layout is refused as a whole.
std::int64_t edgeStepsOf(const std::vector<std::shared_ptr<dungeon::Node>>& layout) {
    std::int64_t steps = 0;
    for (const auto& node : layout) {
        const std::int64_t width =
            std::int64_t{node->TopRightAreaCorner.x} - node->BottomLeftAreaCorner.x;
        const std::int64_t length =
            std::int64_t{node->TopRightAreaCorner.y} - node->BottomLeftAreaCorner.y;
        steps += 2 * (std::max<std::int64_t>(width, 0) + std::max<std::int64_t>(length, 0));
    }
    return steps;
}

}  // namespace

void DungeonCreator::describe(engine::TypeBuilder<DungeonCreator>& type) {
    // The ranges of the `dungeon` tool, so that a layout tuned there loads here and a scene
    // cannot ask the generator for what it cannot build.
    using Limits = dungeon::LayoutLimits;
    type.field("dungeonWidth", &DungeonCreator::dungeonWidth, Limits::kMinSide, Limits::kMaxSide)
        .field("dungeonLength", &DungeonCreator::dungeonLength, Limits::kMinSide, Limits::kMaxSide)
        .field("roomWidthMin", &DungeonCreator::roomWidthMin, Limits::kMinSide, Limits::kMaxSide)
        .field("roomLengthMin", &DungeonCreator::roomLengthMin, Limits::kMinSide, Limits::kMaxSide)
        .field("maxIterations", &DungeonCreator::maxIterations, 0, Limits::kMaxIterations)
        .field("corridorWidth", &DungeonCreator::corridorWidth, Limits::kMinCorridorWidth,
               Limits::kMaxCorridorWidth)
        .field("material", &DungeonCreator::material)
        .field("roomBottomCornerModifier", &DungeonCreator::roomBottomCornerModifier,
               Limits::kBottomCornerModifierMin, Limits::kBottomCornerModifierMax)
        .field("roomTopCornerMidifier", &DungeonCreator::roomTopCornerMidifier,
               Limits::kTopCornerModifierMin, Limits::kTopCornerModifierMax)
        .field("roomOffset", &DungeonCreator::roomOffset, 0, Limits::kMaxRoomOffset)
        .field("wallVertical", &DungeonCreator::wallVertical)
        .field("wallHorizontal", &DungeonCreator::wallHorizontal)
        .operation("CreateDungeon", &DungeonCreator::CreateDungeon);
}

void DungeonCreator::CreateDungeon() {
    DestroyAllChildren();
    // The lists describe what stands now, so they go with the old level even if this build
    // is refused below.
    wallSteps_ = WallLayout();

    EngineRandomSource random(engine().random());
    dungeon::DugeonGenerator generator(dungeonWidth, dungeonLength, random);
    const auto layout = generator.CalculateDungeon(maxIterations, roomWidthMin, roomLengthMin,
                                                   roomBottomCornerModifier, roomTopCornerMidifier,
                                                   roomOffset, corridorWidth);
    if (const std::int64_t steps = edgeStepsOf(layout); steps > kMaxWallSteps) {
        throw std::length_error("the layout has " + std::to_string(steps) +
                                " wall steps; at most " + std::to_string(kMaxWallSteps) +
                                " are built (make the dungeon smaller)");
    }

    engine::ObjectRef wallParent = engine().createObject("WallParent");
    wallParent->setParent(objectRef(), engine::ParentPlacement::keepWorld);

    wallSteps_.reserve(layout.size());
    for (const auto& node : layout) {
        CreateMesh(floatCorner(node->BottomLeftAreaCorner), floatCorner(node->TopRightAreaCorner));
    }
    CreateWalls(wallParent);
}

void DungeonCreator::DestroyAllChildren() {
    // Destroyed at once, not at the end of the frame, so the new level is built beside no
    // leftovers of the old one.
    while (object().childCount() > 0) {
        for (const engine::ObjectRef& child : object().children())
            engine().destroyNow(child);
    }
}

void DungeonCreator::CreateMesh(engine::Vec2 bottomLeftCorner, engine::Vec2 topRightCorner) {
    std::shared_ptr<engine::Mesh> mesh =
        flatRectangle(bottomLeftCorner, topRightCorner, 0.0f, Facing::up);

    engine::ObjectRef floor = engine().createObject(floorName(bottomLeftCorner));
    floor->setPosition(engine::Vec3::zero());
    floor->setLocalScale(1.0f);
    // Under the builder before the material is read: a floor left by a build that stopped
    // there is still cleared by the next build.
    floor->setParent(objectRef(), engine::ParentPlacement::keepWorld);
    floor->addComponent<engine::MeshHolder>()->setMesh(std::move(mesh));
    floor->addComponent<engine::MeshRenderer>()->setMaterial(material);

    wallSteps_.recordRectangle(gridPointOf(bottomLeftCorner), gridPointOf(topRightCorner));
}

void DungeonCreator::CreateWalls(const engine::ObjectRef& wallParent) {
    wallSteps_.forEachHorizontalWall(
        [&](GridPoint step) { CreateWall(wallParent, step, wallHorizontal); });
    wallSteps_.forEachVerticalWall(
        [&](GridPoint step) { CreateWall(wallParent, step, wallVertical); });
}

void DungeonCreator::CreateWall(const engine::ObjectRef& wallParent, GridPoint wallPosition,
                                const engine::TemplateRef& wallPrefab) {
    const engine::Vec3 position{static_cast<float>(wallPosition.x), 0.0f,
                                static_cast<float>(wallPosition.z)};
    engine().copy(wallPrefab, position, engine::Rotation::identity(), wallParent);
}

}  // namespace level
