#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace engine {

/// Gives the generated geometry under `level` collision: every mesh holder on `level` or below
/// it whose object has no collision volume yet gets a MeshVolume fixed in place. Put it after the
/// level builder in the scene, so that it starts once the builder has made its floors; call
/// "AddColliders" again after the level was rebuilt.
class FloorColliders : public Component {
  public:
    ObjectRef level;  ///< the object the level builder builds under

    /// Adds the missing volumes.
    void AddColliders();

    void onStart() override { AddColliders(); }

    static void describe(TypeBuilder<FloorColliders>& type);
};

}  // namespace engine
