#pragma once

#include <memory>
#include <string>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/asset_ref.h"
#include "platform/render/color.h"

namespace engine {

/// How a surface looks: a colour, a texture and how the texture is laid on, and a glow.
struct Material {
    Color color = Color::white();
    /// The texture's path in the assets folder; empty for none.
    std::string texture;
    /// 0: the texture follows the mesh's texture coordinates. Above 0: it is laid in world
    /// space, one repeat per this many world units, projected along the axis the surface
    /// faces most, so scaled boxes and neighbouring wall pieces tile evenly without texture
    /// coordinates of their own (meant for level geometry that does not move). Unit: world units.
    float worldSize = 0.0f;
    /// Light the surface gives off itself, added to the light it receives (a lamp's flame,
    /// a glowing sight): 0 none, 1 as bright as full white light.
    float emission = 0.0f;

    bool operator==(const Material&) const = default;
};

/// A material file: {"color": [r, g, b, a], "texture": "textures/stone.png", "worldSize": 2,
/// "emission": 0.5}, all optional; the two numbers may not be negative.
template <>
struct AssetTraits<Material> {
    static constexpr const char* kKind = "material";
    static Outcome<std::shared_ptr<const Material>> load(const AssetSource& source);
};

}  // namespace engine
