#pragma once

#include <cstdint>

#include "app/dungeon/collected_layout.h"
#include "app/dungeon/layout_extent.h"
#include "platform/image/image.h"

namespace dungeon_tool {

/// Colours shared by the SVG and the PNG picture, so both read the same way.
namespace palette {
inline constexpr engine::Rgba kOutside{21, 21, 26};  ///< beyond the dungeon rectangle
inline constexpr engine::Rgba kRock{38, 38, 46};     ///< inside the dungeon, no floor
inline constexpr engine::Rgba kRoom{79, 124, 172};
inline constexpr engine::Rgba kCorridor{217, 164, 65};
inline constexpr engine::Rgba kWall{244, 241, 234};
inline constexpr engine::Rgba kDoorway{224, 82, 79};
}  // namespace palette

/// Where a picture of a layout lies on the grid and how large it is drawn. The picture shows
/// the layout's extent with one free cell around it, highest y at the top.
struct PictureFrame {
    std::int64_t left = 0;       ///< grid x of the picture's left edge
    std::int64_t top = 0;        ///< grid y of the picture's top edge
    std::int64_t unitsWide = 0;  ///< unit: grid cells
    std::int64_t unitsHigh = 0;  ///< unit: grid cells

    /// Raster scale: a grid cell is pixelsPerUnit pixels, or a pixel covers unitsPerPixel cells
    /// on huge dungeons; at least one of the two is 1.
    std::int64_t pixelsPerUnit = 1;
    std::int64_t unitsPerPixel = 1;
    /// Display size of the vector picture. unit: pixels per grid cell
    double displayPixelsPerUnit = 1.0;

    /// Grid lines every `spacing` cells are drawn only where they stay a few pixels apart.
    static bool gridVisible(double pixelsPerCell, std::int64_t spacing) {
        return pixelsPerCell * static_cast<double>(spacing) >= kMinGridSpacing;
    }
    double rasterPixelsPerUnit() const {
        return static_cast<double>(pixelsPerUnit) / static_cast<double>(unitsPerPixel);
    }

    /// Pixel column of grid x / pixel row of grid y in the raster picture.
    std::int64_t column(std::int64_t x) const { return (x - left) * pixelsPerUnit / unitsPerPixel; }
    std::int64_t row(std::int64_t y) const { return (top - y) * pixelsPerUnit / unitsPerPixel; }
    std::int64_t rasterWidth() const { return pixelSpan(unitsWide); }
    std::int64_t rasterHeight() const { return pixelSpan(unitsHigh); }

    static constexpr double kMinGridSpacing = 5.0;  ///< unit: pixels

  private:
    std::int64_t pixelSpan(std::int64_t units) const {
        return (units * pixelsPerUnit + unitsPerPixel - 1) / unitsPerPixel;
    }
};

/// Longest side of a picture: small dungeons are enlarged to at least about kTargetSide pixels
/// (whole pixels per cell, at most kMaxPixelsPerUnit), huge ones are reduced to at most
/// kMaxRasterSide pixels.
inline constexpr std::int64_t kTargetSide = 1200;
inline constexpr std::int64_t kMaxRasterSide = 4096;
inline constexpr std::int64_t kMaxPixelsPerUnit = 24;

PictureFrame frameFor(const CollectedLayout& layout);

}  // namespace dungeon_tool
