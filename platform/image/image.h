#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// One RGBA8 pixel; alpha 255 is opaque.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Rgba&) const = default;
};

/// An RGBA8 picture in memory: rows from top to bottom, 4 bytes per pixel, no padding.
class Image {
  public:
    /// Largest width or height that loading and writing accept (unit: pixels).
    static constexpr std::int32_t kMaxSide = 16384;
    /// Largest pixel count that loading and writing accept, so one picture stays below 256 MiB.
    static constexpr std::int64_t kMaxPixels = std::int64_t{8192} * 8192;

    /// An empty 0 x 0 image.
    Image() = default;
    /// A picture of the given size filled with one colour. [Limit: 0 <= side <= kMaxSide]
    Image(std::int32_t width, std::int32_t height, Rgba fill = {});
    /// Takes over `rgbaBytes`, which must hold width * height * 4 bytes in row order.
    Image(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgbaBytes);

    std::int32_t width() const { return width_; }    ///< unit: pixels
    std::int32_t height() const { return height_; }  ///< unit: pixels
    bool empty() const { return width_ == 0 || height_ == 0; }

    /// The raw bytes, [(r, g, b, a)] row by row from the top.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    /// Pixel at column x, row y (row 0 at the top). [Limit: inside the image]
    Rgba pixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, Rgba colour);
    /// Paints the pixels [x0, x1) x [y0, y1), clipped to the image; an empty range paints nothing.
    void fillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Rgba colour);

    bool operator==(const Image&) const = default;

  private:
    std::size_t offsetOf(std::int32_t x, std::int32_t y) const;

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
