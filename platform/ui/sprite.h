#pragma once

#include <memory>

#include "platform/base/outcome.h"
#include "platform/core/asset_library.h"
#include "platform/image/image.h"

namespace engine {

/// A picture for user-interface images: an image file in the assets folder (PNG, JPEG, BMP,
/// TGA or GIF), decoded once when a scene first names it, so a damaged file is refused then.
struct Sprite {
    Image picture;
};

template <>
struct AssetTraits<Sprite> {
    static constexpr const char* kKind = "sprite";
    static Outcome<std::shared_ptr<const Sprite>> load(const AssetSource& source);
};

}  // namespace engine
