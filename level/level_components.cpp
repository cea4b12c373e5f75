#include "level/level_components.h"

#include "level/ceiling_builder.h"
#include "level/dungeon_creator.h"
#include "level/navigation_baker.h"
#include "level/room_placement.h"
#include "level/template_copy.h"
#include "platform/render/render_components.h"

namespace level {

void registerLevelComponents(engine::ComponentRegistry& registry) {
    // The builder attaches meshes and renderers to its floors; registering them twice is fine.
    engine::registerRenderComponents(registry);
    registry.add<DungeonCreator>("DungeonCreator");
    registry.add<CeilingBuilder>("CeilingBuilder");
    registry.add<NavigationBaker>("NavigationBaker");
    registry.add<RoomPlacement>("RoomPlacement");
    registry.add<TemplateCopy>("TemplateCopy");
}

}  // namespace level
