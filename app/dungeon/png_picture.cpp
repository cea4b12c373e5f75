/*
 * Draws a layout into an image by painting layers over each other, so the order of the calls
 * decides what stays visible. The frame computed from the layout fixes the image size and the
 * mapping from grid to pixels, and the painter applies that mapping to floors, grid lines and wall
 * steps alike. Rock goes first, then rooms, corridors, the darkening grid, doorways and at last
 * walls.
 */
#include "app/dungeon/png_picture.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/dungeon/picture_frame.h"

namespace dungeon_tool {

namespace {

/// Paints on the raster through the frame's grid-to-pixel mapping.
class Painter {
  public:
    // Keeps references, so frame and image must outlive the painter. Walls take a quarter of a
    // cell: 6 pixels at 24 per cell, and still 1 pixel at the smallest scales.
    Painter(const PictureFrame& frame, engine::Image& image)
        : frame_(frame),
          image_(image),
          lineWidth_(std::max<std::int64_t>(1, frame.pixelsPerUnit / 4)) {}

    /// Grid rectangle [x0, x1) x [y0, y1); anything with area covers at least one pixel.
    void fillCells(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   engine::Rgba colour) {
        if (x0 >= x1 || y0 >= y1) {
            return;
        }
        const std::int64_t left = frame_.column(x0);
        // Rows grow downward while grid y grows upward, so the rectangle's upper edge y1 gives the
        // first row.
        const std::int64_t top = frame_.row(y1);
        // With 2 cells per pixel and left = -1, the cell from x 1 to 2 maps to columns 1 and 1;
        // the end is raised to 2 so that it stays visible.
        fill(left, top, std::max(frame_.column(x1), left + 1), std::max(frame_.row(y0), top + 1),
             colour);
    }

    /// The unit step from (x, z) to (x + 1, z), as a line `widening` pixels wider than a wall
    /// centred on the grid line it lies on.
    void horizontalStep(level::GridPoint step, engine::Rgba colour, std::int64_t widening = 0) {
        const std::int64_t width = lineWidth_ + widening;
        const std::int64_t y = frame_.row(step.z) - width / 2;
        // Both ends reach about half a wall width past the grid points, which closes the corner
        // where a horizontal and a vertical wall meet.
        const std::int64_t x = frame_.column(step.x) - lineWidth_ / 2;
        const std::int64_t end = frame_.column(step.x + std::int64_t{1}) - lineWidth_ / 2;
        fill(x, y, std::max(end, x) + lineWidth_, y + width, colour);
    }

    /// The unit step from (x, z) to (x, z + 1), as horizontalStep.
    void verticalStep(level::GridPoint step, engine::Rgba colour, std::int64_t widening = 0) {
        const std::int64_t width = lineWidth_ + widening;
        const std::int64_t x = frame_.column(step.x) - width / 2;
        // The end at z + 1 lies higher in the picture and so has the smaller row; filling starts
        // there. Adding in 64 bits keeps the largest 32-bit coordinate from overflowing.
        const std::int64_t y = frame_.row(step.z + std::int64_t{1}) - lineWidth_ / 2;
        const std::int64_t end = frame_.row(step.z) - lineWidth_ / 2;
        fill(x, y, x + width, std::max(end, y) + lineWidth_, colour);
    }

    /// Doorways are drawn wider than walls so they stand out where a corridor meets a room.
    std::int64_t doorwayWidening() const { return lineWidth_ + 1; }

    /// Darkens every pixel column and row on which a grid line every `spacing` cells falls.
    void gridLines(std::int64_t spacing, int darkenPercent) {
        // Lines are counted from grid zero, not from the picture's edge, so every tenth line stays
        // on a multiple of ten wherever the frame begins.
        const std::int64_t firstX = ceilToMultiple(frame_.left, spacing);
        for (std::int64_t x = firstX; x <= frame_.left + frame_.unitsWide; x += spacing) {
            darkenColumn(frame_.column(x), darkenPercent);
        }
        const std::int64_t firstY = ceilToMultiple(frame_.top - frame_.unitsHigh, spacing);
        for (std::int64_t y = firstY; y <= frame_.top; y += spacing) {
            darkenRow(frame_.row(y), darkenPercent);
        }
    }

  private:
    static std::int64_t ceilToMultiple(std::int64_t value, std::int64_t step) {
        // The % operator keeps the sign of a negative value, hence the second step: -13 with step
        // 10 gives -3, then 7, and the result is -13 + 3 = -10.
        const std::int64_t remainder = ((value % step) + step) % step;
        return remainder == 0 ? value : value + (step - remainder);
    }

    void fill(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              engine::Rgba colour) {
        image_.fillRect(clampToImage(x0), clampToImage(y0), clampToImage(x1), clampToImage(y1),
                        colour);
    }

    // Clamping comes before the narrowing cast, so a far-off coordinate cannot wrap round into the
    // image.
    static std::int32_t clampToImage(std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -1, engine::Image::kMaxSide));
    }

    static engine::Rgba darkened(engine::Rgba c, int percent) {
        const auto scale = [percent](std::uint8_t v) {
            // Integer arithmetic rounds down: 79 darkened by 18 percent is 79 * 82 / 100 = 64.
            return static_cast<std::uint8_t>(v * (100 - percent) / 100);
        };
        return {scale(c.r), scale(c.g), scale(c.b), c.a};
    }

    void darkenColumn(std::int64_t column, int percent) {
        // The loop in gridLines includes the frame's right edge, which can map to one past the
        // last column.
        if (column < 0 || column >= image_.width()) {
            return;
        }
        const auto x = static_cast<std::int32_t>(column);
        for (std::int32_t y = 0; y < image_.height(); ++y) {
            image_.setPixel(x, y, darkened(image_.pixel(x, y), percent));
        }
    }

    void darkenRow(std::int64_t row, int percent) {
        if (row < 0 || row >= image_.height()) {
            return;
        }
        const auto y = static_cast<std::int32_t>(row);
        for (std::int32_t x = 0; x < image_.width(); ++x) {
            image_.setPixel(x, y, darkened(image_.pixel(x, y), percent));
        }
    }

    const PictureFrame& frame_;
    engine::Image& image_;
    std::int64_t lineWidth_;  ///< unit: pixels
};

void paintFloors(Painter& painter, const std::vector<FloorRectangle>& floors, engine::Rgba colour) {
    for (const FloorRectangle& floor : floors) {
        const OrderedRectangle r = ordered(floor);
        painter.fillCells(r.minX, r.minY, r.maxX, r.maxY, colour);
    }
}

}  // namespace

engine::Image renderPicture(const CollectedLayout& layout) {
    const PictureFrame frame = frameFor(layout);
    // The casts lose nothing, because frameFor picks a scale that keeps both sides within
    // kMaxRasterSide.
    engine::Image image(static_cast<std::int32_t>(frame.rasterWidth()),
                        static_cast<std::int32_t>(frame.rasterHeight()), palette::kOutside);
    Painter painter(frame, image);
    painter.fillCells(0, 0, layout.parameters.dungeonWidth, layout.parameters.dungeonLength,
                      palette::kRock);
    paintFloors(painter, layout.rooms, palette::kRoom);
    paintFloors(painter, layout.corridors, palette::kCorridor);
    // Lines on multiples of ten are darkened in both passes when both grids show: a channel of 100
    // becomes 82, then 57.
    for (const auto& [spacing, darkenPercent] : {std::pair{1, 18}, std::pair{10, 30}}) {
        if (PictureFrame::gridVisible(frame.rasterPixelsPerUnit(), spacing)) {
            painter.gridLines(spacing, darkenPercent);
        }
    }
    // Walls follow the wider doorways, so wall pieces cover the doorway ends that overlap them.
    if (layout.walls) {
        for (const level::GridPoint step : layout.walls->horizontalDoorways) {
            painter.horizontalStep(step, palette::kDoorway, painter.doorwayWidening());
        }
        for (const level::GridPoint step : layout.walls->verticalDoorways) {
            painter.verticalStep(step, palette::kDoorway, painter.doorwayWidening());
        }
        for (const level::GridPoint step : layout.walls->horizontalWalls) {
            painter.horizontalStep(step, palette::kWall);
        }
        for (const level::GridPoint step : layout.walls->verticalWalls) {
            painter.verticalStep(step, palette::kWall);
        }
    }
    return image;
}

}  // namespace dungeon_tool
