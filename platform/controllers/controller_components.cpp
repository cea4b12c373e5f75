/*
 * Enters the look and both walk controllers into a component registry under their class names, the
 * names by which scene text asks for them.
 */
#include "platform/controllers/controller_components.h"

#include "platform/controllers/body_walk_controller.h"
#include "platform/controllers/capsule_walk_controller.h"
#include "platform/controllers/first_person_look.h"

namespace engine {

void registerControllerComponents(ComponentRegistry& registry) {
    registry.add<FirstPersonLook>("FirstPersonLook");
    registry.add<BodyWalkController>("BodyWalkController");
    registry.add<CapsuleWalkController>("CapsuleWalkController");
}

}  // namespace engine
