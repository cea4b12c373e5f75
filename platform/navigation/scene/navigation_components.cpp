/*
 * Makes NavigationMover available to scenes by adding it to the registry under its name.
 */
#include "platform/navigation/scene/navigation_components.h"

#include "platform/navigation/scene/navigation_mover.h"

namespace engine {

void registerNavigationComponents(ComponentRegistry& registry) {
    registry.add<NavigationMover>("NavigationMover");
}

}  // namespace engine
