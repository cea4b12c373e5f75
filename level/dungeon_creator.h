#pragma once

#include <cstdint>

#include "level/walls/grid_point.h"
#include "level/walls/wall_layout.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/render/material.h"

namespace level {

/// Builds a freshly generated dungeon under its own object when it starts: one floor mesh per
/// room and corridor, then one wall piece per unit step of their edges, leaving out the steps
/// where two edges meet (the doorways). Every tuning field starts at 0 or empty; the level
/// scene sets them.
///
/// Layout x is world x, layout y is world z, one layout unit is one world unit, and the level
/// lies at height 0 at absolute world positions, wherever the builder itself stands.
class DungeonCreator : public engine::Component {
  public:
    std::int32_t dungeonWidth = 0;   ///< unit: world units along x
    std::int32_t dungeonLength = 0;  ///< unit: world units along z
    std::int32_t roomWidthMin = 0;
    std::int32_t roomLengthMin = 0;
    std::int32_t maxIterations = 0;
    std::int32_t corridorWidth = 0;
    engine::AssetRef<engine::Material> material;  ///< given to every floor
    float roomBottomCornerModifier = 0.0f;        ///< meant to lie in [0, 0.3]
    float roomTopCornerMidifier = 0.0f;           ///< meant to lie in [0.7, 1]
    std::int32_t roomOffset = 0;                  ///< meant to lie in [0, 2]
    /// Copied, unrotated, at the lower end of every wall step along z (left and right sides).
    engine::TemplateRef wallVertical;
    /// Copied, unrotated, at the lower end of every wall step along x (bottom and top sides).
    engine::TemplateRef wallHorizontal;

    /// Most edge steps one build records; a layout with more is refused before anything is
    /// made. A wall piece costs about 0.5 KB (two objects and their components, the level's
    /// lists included), so the largest accepted level takes some 0.5 GB; a fully split
    /// 1000 x 1000 dungeon has about 0.3 million.
    static constexpr std::int64_t kMaxWallSteps = 1'000'000;

    /// Clears everything built before and builds a new level from a new random layout. A
    /// missing template or material stops the build where it is needed; what was made stays.
    void CreateDungeon();

    /// The edge steps recorded by the last build: its wall and door lists.
    const WallLayout& wallSteps() const { return wallSteps_; }

    void onStart() override { CreateDungeon(); }

    static void describe(engine::TypeBuilder<DungeonCreator>& type);

  private:
    void DestroyAllChildren();
    /// The floor of one rectangle, and its edge steps recorded.
    void CreateMesh(engine::Vec2 bottomLeftCorner, engine::Vec2 topRightCorner);
    void CreateWalls(const engine::ObjectRef& wallParent);
    void CreateWall(const engine::ObjectRef& wallParent, GridPoint wallPosition,
                    const engine::TemplateRef& wallPrefab);

    WallLayout wallSteps_;
};

}  // namespace level
