#pragma once

#include <memory>
#include <string>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/core/asset_ref.h"
#include "platform/render/color.h"

namespace engine {

/// How a surface looks: a colour and, for the renderer to come, a texture.
struct Material {
    Color color = Color::white();
    /// The texture's path in the assets folder; empty for none.
    std::string texture;

    bool operator==(const Material&) const = default;
};

/// A material file: {"color": [r, g, b, a], "texture": "textures/stone.png"}, both optional.
template <>
struct AssetTraits<Material> {
    static constexpr const char* kKind = "material";
    static Outcome<std::shared_ptr<const Material>> load(const AssetSource& source);
};

}  // namespace engine
