#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/image/image.h"

namespace engine {

/// Outcome of reading an image file: the picture, or a one-line message naming the file.
struct ImageLoadResult {
    std::optional<Image> image;  ///< present exactly when loading succeeded
    std::string error;           ///< empty on success
};

/// Reads a PNG, JPEG, BMP, TGA or GIF (first frame) file and converts it to RGBA8. Damaged or
/// truncated files, and pictures beyond Image::kMaxSide or Image::kMaxPixels, are errors.
ImageLoadResult loadImage(const std::filesystem::path& path);

/// Encodes `image` as PNG and replaces `path` atomically (see writeFileAtomically). An empty
/// image cannot be a PNG and is refused. Returns a one-line message on failure.
std::optional<std::string> writePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
