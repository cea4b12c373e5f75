#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/physics/scene/physics_hit.h"

namespace game {

/// Names what its object looks at: every frame a ray goes from the object along its forward
/// axis, without a length limit, and the name of what it hits becomes the class-wide
/// selectedObject (read by SelectedFlash) and this instance's internalObject. A ray that
/// hits nothing leaves both names as they were.
class CastingToObject : public engine::Component {
  public:
    std::string internalObject;                   ///< the name of what this ray hit last
    std::optional<engine::PhysicsHit> theObject;  ///< the latest ray's hit, if any

    /// The class-wide name of what the latest ray that hit anything hit; empty before that.
    static std::string& selectedObject(engine::Engine& engine);

    void onFrame() override;

    static void describe(engine::TypeBuilder<CastingToObject>& type) {
        type.field("internalObject", &CastingToObject::internalObject);
    }
};

}  // namespace game
