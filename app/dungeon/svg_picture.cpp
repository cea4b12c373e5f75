/*
 * Writes a layout as SVG text whose coordinates are whole grid cells, leaving the scaling to the
 * viewBox. The frame supplies the visible window, and a small coordinate mapper shifts grid
 * positions into it and turns y downward. Elements are appended in painting order, since later
 * ones cover earlier ones: background, rock, rooms, corridors, grid, doorways, walls. Wall and
 * doorway steps are first sorted and merged into runs, then written as one path per colour.
 */
#include "app/dungeon/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "app/dungeon/picture_frame.h"

namespace dungeon_tool {

namespace {

constexpr double kWallStroke = 0.25;     ///< unit: grid cells
constexpr double kDoorwayStroke = 0.35;  ///< unit: grid cells

// Two hex digits per channel, high half first, with alpha left out: 79, 124, 172 becomes #4f7cac.
std::string hex(engine::Rgba c) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t v : {c.r, c.g, c.b}) {
        text += kDigits[v >> 4];
        text += kDigits[v & 0xF];
    }
    return text;
}

std::string decimal(double value) {
    char buffer[32];
    // Without a format argument to_chars gives the shortest text that reads back as the same
    // double, and it ignores the locale, so the decimal sign stays a point. No double needs more
    // than 24 characters in this form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

/// Picture coordinates: x from the frame's left edge, y downward from its top edge.
struct SvgSpace {
    // Held by reference, so the frame has to outlive the mapper.
    const PictureFrame& frame;
    std::int64_t x(std::int64_t gridX) const { return gridX - frame.left; }
    std::int64_t y(std::int64_t gridY) const { return frame.top - gridY; }
};

void appendRect(std::string& svg, const SvgSpace& space, const OrderedRectangle& r) {
    if (r.minX >= r.maxX || r.minY >= r.maxY) {
        return;
    }
    // SVG places a rectangle by its upper left corner, hence maxY. In a frame with left -1 and top
    // 4, the floor from (3, 1) to (5, 2) gets x 4, y 2, width 2 and height 1.
    svg += "<rect x=\"" + std::to_string(space.x(r.minX)) + "\" y=\"" +
           std::to_string(space.y(r.maxY)) + "\" width=\"" + std::to_string(r.maxX - r.minX) +
           "\" height=\"" + std::to_string(r.maxY - r.minY) + "\"/>\n";
}

void appendFloors(std::string& svg, const SvgSpace& space,
                  const std::vector<FloorRectangle>& floors, engine::Rgba colour) {
    // The colour sits on the group, so thousands of rectangles need not repeat it.
    svg += "<g fill=\"" + hex(colour) + "\">\n";
    for (const FloorRectangle& floor : floors) {
        appendRect(svg, space, ordered(floor));
    }
    svg += "</g>\n";
}

/// Path data for unit steps: consecutive steps on one line become one "M x y h n" segment.
/// `along` gives a step's position along its line, `across` the line it lies on.
template <typename Along, typename Across>
std::string stepRuns(std::vector<level::GridPoint> steps, Along along, Across across,
                     const SvgSpace& space, bool horizontal) {
    // Merging looks at neighbours in the list only, so steps of one line must stand together in
    // rising order. The list was taken by value, which leaves the layout's own order alone.
    std::sort(steps.begin(), steps.end(), [&](level::GridPoint a, level::GridPoint b) {
        return across(a) != across(b) ? across(a) < across(b) : along(a) < along(b);
    });
    std::string path;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t end = i + 1;
        // A gap or a repeated step ends the run. Steps at x 0, 1, 2 and 5 on one line give a run
        // of length 3 from 0 and another of length 1 from 5.
        while (end < steps.size() && across(steps[end]) == across(steps[i]) &&
               along(steps[end]) == along(steps[end - 1]) + 1) {
            ++end;
        }
        const std::int64_t length = static_cast<std::int64_t>(end - i);
        const level::GridPoint first = steps[i];
        // Picture y grows downward, so a vertical run goes up from its first step.
        path += "M" + std::to_string(space.x(first.x)) + " " + std::to_string(space.y(first.z)) +
                (horizontal ? "h" : "v-") + std::to_string(length);
        i = end;
    }
    return path;
}

std::string horizontalRuns(const std::vector<level::GridPoint>& steps, const SvgSpace& space) {
    return stepRuns(
        steps, [](level::GridPoint p) { return std::int64_t{p.x}; },
        [](level::GridPoint p) { return std::int64_t{p.z}; }, space, true);
}

std::string verticalRuns(const std::vector<level::GridPoint>& steps, const SvgSpace& space) {
    return stepRuns(
        steps, [](level::GridPoint p) { return std::int64_t{p.z}; },
        [](level::GridPoint p) { return std::int64_t{p.x}; }, space, false);
}

void appendStroke(std::string& svg, const std::string& path, engine::Rgba colour, double width) {
    // A path element without data would draw nothing, so it is left out.
    if (path.empty()) {
        return;
    }
    // Square caps lengthen each run by half the stroke width at both ends, which fills the corners
    // where runs meet at right angles.
    svg += "<path fill=\"none\" stroke=\"" + hex(colour) + "\" stroke-width=\"" + decimal(width) +
           "\" stroke-linecap=\"square\" d=\"" + path + "\"/>\n";
}

/// Grid lines every `spacing` cells as one path of full-height and full-width lines.
std::string gridPath(const PictureFrame& frame, const SvgSpace& space, std::int64_t spacing) {
    std::string path;
    const auto firstMultiple = [spacing](std::int64_t v) {
        // Brings a negative remainder into 0 to spacing - 1: for v = -1 and spacing 10 it is 9, so
        // the first line falls on -1 + 1 = 0.
        const std::int64_t remainder = ((v % spacing) + spacing) % spacing;
        return remainder == 0 ? v : v + (spacing - remainder);
    };
    for (std::int64_t x = firstMultiple(frame.left); x <= frame.left + frame.unitsWide;
         x += spacing) {
        // Coordinates are relative to the frame, so each vertical line starts at 0 and runs the
        // full height.
        path += "M" + std::to_string(space.x(x)) + " 0v" + std::to_string(frame.unitsHigh);
    }
    for (std::int64_t y = firstMultiple(frame.top - frame.unitsHigh); y <= frame.top;
         y += spacing) {
        path += "M0 " + std::to_string(space.y(y)) + "h" + std::to_string(frame.unitsWide);
    }
    return path;
}

}  // namespace

std::string renderSvg(const CollectedLayout& layout) {
    const PictureFrame frame = frameFor(layout);
    const SvgSpace space{frame};
    // The fraction is cut off, and the floor of 1 keeps a narrow side from vanishing: at 0.24
    // pixels per cell, 3 cells would come to 0.
    const auto displayed = [&frame](std::int64_t units) {
        return std::to_string(std::max<std::int64_t>(
            1, static_cast<std::int64_t>(static_cast<double>(units) * frame.displayPixelsPerUnit)));
    };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + displayed(frame.unitsWide) +
           "\" height=\"" + displayed(frame.unitsHigh) + "\" viewBox=\"0 0 " +
           std::to_string(frame.unitsWide) + " " + std::to_string(frame.unitsHigh) +
           "\" shape-rendering=\"crispEdges\">\n";
    svg += "<title>" + layoutSummary(layout) + "</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + hex(palette::kOutside) + "\"/>\n";
    svg += "<g fill=\"" + hex(palette::kRock) + "\">\n";
    appendRect(svg, space, {0, 0, layout.parameters.dungeonWidth, layout.parameters.dungeonLength});
    svg += "</g>\n";
    appendFloors(svg, space, layout.rooms, palette::kRoom);
    appendFloors(svg, space, layout.corridors, palette::kCorridor);
    if (PictureFrame::gridVisible(frame.displayPixelsPerUnit, 1)) {
        svg +=
            "<path fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.18\" "
            "stroke-width=\"0.04\" d=\"" +
            gridPath(frame, space, 1) + "\"/>\n";
    }
    // The stroke is at least one displayed pixel wide: at 0.5 pixels per cell it takes 2 cells,
    // while at 24 the minimum of 0.08 cells applies.
    if (PictureFrame::gridVisible(frame.displayPixelsPerUnit, 10)) {
        svg +=
            "<path fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.3\" "
            "stroke-width=\"" +
            decimal(std::max(0.08, 1.0 / frame.displayPixelsPerUnit)) + "\" d=\"" +
            gridPath(frame, space, 10) + "\"/>\n";
    }
    // Doorways use a broader stroke but come first, so walls stay unbroken where the two overlap.
    if (layout.walls) {
        appendStroke(svg,
                     horizontalRuns(layout.walls->horizontalDoorways, space) +
                         verticalRuns(layout.walls->verticalDoorways, space),
                     palette::kDoorway, kDoorwayStroke);
        appendStroke(svg,
                     horizontalRuns(layout.walls->horizontalWalls, space) +
                         verticalRuns(layout.walls->verticalWalls, space),
                     palette::kWall, kWallStroke);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace dungeon_tool
