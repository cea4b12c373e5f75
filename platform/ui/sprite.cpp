/*
 * Decodes an image file into a shared, read-only Sprite, or returns the decoder's error prefixed
 * with the asset's relative path.
 */
#include "platform/ui/sprite.h"

#include "platform/image/image_file.h"

namespace engine {

Outcome<std::shared_ptr<const Sprite>> AssetTraits<Sprite>::load(const AssetSource& source) {
    using Result = Outcome<std::shared_ptr<const Sprite>>;
    ImageLoadResult loaded = loadImage(source.file());
    if (!loaded.image)
        return Result::failure(source.relativePath() + ": " + loaded.error);
    // The picture is moved, not copied.
    return std::shared_ptr<const Sprite>(
        std::make_shared<Sprite>(Sprite{std::move(*loaded.image)}));
}

}  // namespace engine
