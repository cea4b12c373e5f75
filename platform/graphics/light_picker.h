#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/camera_view.h"
#include "platform/graphics/frame_light.h"

namespace engine {

/// Chooses, for each drawn object, the lights that shade it: those whose reach (the range
/// sphere, for spot lights also the cone) touches the object's bounding sphere, ranked by how
/// strongly they can light it, at most kMaxLightsPerObject.
///
/// Lights are binned once per frame in a grid over the ground plane (x, z), so an object looks
/// only at the lights of the cells it covers: the cost per object does not grow with the size
/// of the level.
class LightPicker {
  public:
    /// `lights` must outlive the picker. [Limit: size <= kMaxFrameLights]
    explicit LightPicker(std::span<const FrameLight> lights);

    /// The lights of `object`, best first. Equal scores keep the order of the light list.
    LightSlots pick(const BoundingSphere& object) const;

    /// How strongly `light` can light a sphere: its intensity times the falloff at the
    /// sphere's nearest point; 0 when out of reach.
    static float relevance(const FrameLight& light, const BoundingSphere& object);

  private:
    std::span<const FrameLight> lights_;
    float cellSize_ = 1.0f;
    float originX_ = 0.0f;
    float originZ_ = 0.0f;
    std::int32_t columns_ = 0;
    std::int32_t rows_ = 0;
    /// The lights of cell (column, row) are cellLights_[cellStart_[i] .. cellStart_[i + 1]),
    /// i = row * columns_ + column.
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint8_t> cellLights_;
};

/// The falloff of light with distance: 1 at the light, 0 from `range` on, smooth at both ends.
/// The shaders use the same curve.
float lightFalloff(float distance, float range);

}  // namespace engine
