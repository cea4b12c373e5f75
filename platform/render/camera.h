#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace engine {

class Engine;

/// A ray from a camera into the world.
struct CameraRay {
    Vec3 origin;
    Vec3 direction;  ///< unit length
};

/// A perspective view from its object along the object's forward axis. Of several cameras the
/// one with the highest draw order is drawn last, on top: it is the main camera.
///
/// Fields: "drawOrder" (int32), "fieldOfView" (vertical, degrees), "nearClip", "farClip".
class Camera : public Component {
  public:
    std::int32_t drawOrder = 0;
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    float farClip = 1000.0f;

    /// The ray through a screen point in pixels, (0, 0) at the top left, for a screen of
    /// `screenSize` pixels. A screen of zero size gives the forward ray.
    CameraRay rayThroughScreenPoint(Vec2 pixel, Vec2 screenSize) const;

    /// The enabled camera on an active object with the highest draw order (the first of
    /// equals); empty when there is none.
    static Ref<Camera> main(Engine& engine);

    static void describe(TypeBuilder<Camera>& type) {
        type.field("drawOrder", &Camera::drawOrder)
            .field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip);
    }
};

}  // namespace engine
