#pragma once

#include "level/dungeon_creator.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/render/material.h"

namespace level {

/// Closes a generated level from above: one downward-facing ceiling over every floor the level
/// builder made, rooms and corridors alike, so that no black void shows over the walls.
///
/// The ceilings go under this component's own object, not under the builder, so the builder's
/// children stay exactly what it made (room placement counts them). They have no collision
/// volume: nothing in a level reaches that high, and a solid ceiling would add its top to the
/// navigation surface. Put it after the level builder in the scene, like the floor colliders;
/// call "CreateCeilings" again after the level was rebuilt.
class CeilingBuilder : public engine::Component {
  public:
    engine::Ref<DungeonCreator> level;  ///< the builder whose floors are covered
    /// Height of the ceilings above the floors; the wall templates are as tall. Unit: world units.
    float height = 3.0f;
    engine::AssetRef<engine::Material> material;  ///< given to every ceiling

    /// Removes the ceilings made before and covers the builder's floors as they are now.
    void CreateCeilings();

    void onStart() override { CreateCeilings(); }

    static void describe(engine::TypeBuilder<CeilingBuilder>& type) {
        type.field("level", &CeilingBuilder::level)
            .field("height", &CeilingBuilder::height)
            .field("material", &CeilingBuilder::material)
            .operation("CreateCeilings", &CeilingBuilder::CreateCeilings);
    }
};

}  // namespace level
