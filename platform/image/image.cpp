/*
 * Stores a picture as one flat run of bytes, four per pixel. Reading and painting single pixels
 * both find their place through offsetOf, and fillRect paints through setPixel after clipping.
 * Sizes and coordinates are checked by assert alone, so a build with NDEBUG leaves them to the
 * caller.
 */
#include "platform/image/image.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

std::size_t byteCount(std::int32_t width, std::int32_t height) {
    assert(width >= 0 && width <= Image::kMaxSide && height >= 0 && height <= Image::kMaxSide);
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
}

}  // namespace

Image::Image(std::int32_t width, std::int32_t height, Rgba fill)
    : width_(width), height_(height), bytes_(byteCount(width, height)) {
    for (std::size_t i = 0; i < bytes_.size(); i += kBytesPerPixel) {
        bytes_[i] = fill.r;
        bytes_[i + 1] = fill.g;
        bytes_[i + 2] = fill.b;
        bytes_[i + 3] = fill.a;
    }
}

Image::Image(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgbaBytes)
    : width_(width), height_(height), bytes_(std::move(rgbaBytes)) {
    assert(bytes_.size() == byteCount(width, height));
}

std::size_t Image::offsetOf(std::int32_t x, std::int32_t y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           kBytesPerPixel;
}

Rgba Image::pixel(std::int32_t x, std::int32_t y) const {
    const std::size_t i = offsetOf(x, y);
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

void Image::setPixel(std::int32_t x, std::int32_t y, Rgba colour) {
    const std::size_t i = offsetOf(x, y);
    bytes_[i] = colour.r;
    bytes_[i + 1] = colour.g;
    bytes_[i + 2] = colour.b;
    bytes_[i + 3] = colour.a;
}

void Image::fillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                     Rgba colour) {
    // Clipping keeps setPixel within its limits: x from -5 to 3 paints columns 0 to 2. A rectangle
    // wholly outside leaves left at or beyond right, or top at or beyond bottom, so the loops
    // paint nothing.
    const std::int32_t left = std::max(x0, 0);
    const std::int32_t right = std::min(x1, width_);
    const std::int32_t top = std::max(y0, 0);
    const std::int32_t bottom = std::min(y1, height_);
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            setPixel(x, y, colour);
        }
    }
}

}  // namespace engine
