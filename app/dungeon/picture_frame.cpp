/*
 * Derives a picture's grid window and its raster and display scales from the layout's extent.
 */
#include "app/dungeon/picture_frame.h"

#include <algorithm>

namespace dungeon_tool {

PictureFrame frameFor(const CollectedLayout& layout) {
    constexpr std::int64_t kMargin = 1;
    const LayoutExtent extent = extentOf(layout);
    PictureFrame frame;
    frame.left = extent.minX - kMargin;
    frame.top = extent.maxY + kMargin;
    frame.unitsWide = extent.width() + 2 * kMargin;
    frame.unitsHigh = extent.length() + 2 * kMargin;

    const std::int64_t longest = std::max(frame.unitsWide, frame.unitsHigh);
    if (longest < kTargetSide) {
        // Rounded up, so that a picture is never much below the target size.
        const std::int64_t enlarged = (kTargetSide + longest - 1) / longest;
        // The last term caps the enlarged side: 100 cells give min(12, 24, 40) = 12 pixels each,
        // 1200 in all.
        frame.pixelsPerUnit = std::min({enlarged, kMaxPixelsPerUnit, kMaxRasterSide / longest});
    } else if (longest > kMaxRasterSide) {
        // Rounding up keeps the limit: 5000 cells need 2 cells per pixel, giving 2500 pixels;
        // rounding down would leave 5000.
        frame.unitsPerPixel = (longest + kMaxRasterSide - 1) / kMaxRasterSide;
    }
    frame.displayPixelsPerUnit =
        std::min(static_cast<double>(kMaxPixelsPerUnit),
                 static_cast<double>(kTargetSide) / static_cast<double>(longest));
    return frame;
}

}  // namespace dungeon_tool
