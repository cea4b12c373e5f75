#include "game/casting_to_object.h"

#include "platform/core/engine.h"
#include "platform/physics/scene/physics_service.h"

namespace game {
namespace {

/// The looked-at name, one for the whole run.
struct LookedAtName {
    std::string selectedObject;
};

}  // namespace

std::string& CastingToObject::selectedObject(engine::Engine& engine) {
    return engine.lasting<LookedAtName>().selectedObject;
}

void CastingToObject::onFrame() {
    // Every layer; ray casts never meet the one for objects that rays ignore, and meet
    // trigger volumes only as the physics setting says.
    theObject =
        engine().service<engine::PhysicsService>().castRay(object().position(), object().forward());
    if (!theObject || !theObject->object.alive())
        return;
    selectedObject(engine()) = theObject->object->name();
    internalObject = theObject->object->name();
}

}  // namespace game
