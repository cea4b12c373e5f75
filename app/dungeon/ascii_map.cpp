#include "app/dungeon/ascii_map.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "app/dungeon/layout_extent.h"

namespace dungeon_tool {

namespace {

constexpr char kRock = ' ';
constexpr char kRoom = '.';
constexpr char kCorridor = '#';
constexpr char kHorizontalWall = '-';
constexpr char kVerticalWall = '|';
constexpr char kWallCorner = '+';
constexpr char kDoorway = 'D';

/// What the floor of every cell of the extent is; corridors are drawn over rooms.
class CellMap {
  public:
    CellMap(const CollectedLayout& layout, const LayoutExtent& extent)
        : extent_(extent),
          cells_(static_cast<std::size_t>(extent.width() * extent.length()), kRock) {
        paint(layout.rooms, kRoom);
        paint(layout.corridors, kCorridor);
    }

    /// Cell (x, y) in extent coordinates; outside the extent is rock.
    char at(std::int64_t x, std::int64_t y) const {
        if (x < 0 || y < 0 || x >= extent_.width() || y >= extent_.length()) {
            return kRock;
        }
        return cells_[index(x, y)];
    }

  private:
    std::size_t index(std::int64_t x, std::int64_t y) const {
        return static_cast<std::size_t>(y * extent_.width() + x);
    }

    void paint(const std::vector<FloorRectangle>& floors, char kind) {
        for (const FloorRectangle& floor : floors) {
            const OrderedRectangle r = ordered(floor);
            for (std::int64_t y = r.minY; y < r.maxY; ++y) {
                for (std::int64_t x = r.minX; x < r.maxX; ++x) {
                    cells_[index(x - extent_.minX, y - extent_.minY)] = kind;
                }
            }
        }
    }

    LayoutExtent extent_;
    std::vector<char> cells_;
};

/// The floor shown between neighbouring cells: floor only when all of them are floor.
char joinedFloor(std::initializer_list<char> neighbours) {
    char shown = kRoom;
    for (const char cell : neighbours) {
        if (cell == kRock) {
            return kRock;
        }
        if (cell == kCorridor) {
            shown = kCorridor;
        }
    }
    return shown;
}

void appendCellRows(std::string& text, const CellMap& cells, const LayoutExtent& extent) {
    for (std::int64_t y = extent.length() - 1; y >= 0; --y) {
        for (std::int64_t x = 0; x < extent.width(); ++x) {
            text += cells.at(x, y);
        }
        text += '\n';
    }
}

/// The doubled grid: character (2x, 2y) is grid point (x, y), (2x + 1, 2y + 1) is cell (x, y),
/// odd-even positions are horizontal steps and even-odd positions vertical steps. Counted from
/// the extent's bottom-left; rows are written from the top.
class WallCanvas {
  public:
    WallCanvas(const LayoutExtent& extent)
        : extent_(extent),
          columns_(2 * extent.width() + 1),
          rows_(2 * extent.length() + 1),
          chars_(static_cast<std::size_t>(columns_ * rows_), kRock) {}

    void fillFloor(const CellMap& cells) {
        for (std::int64_t row = 0; row < rows_; ++row) {
            for (std::int64_t column = 0; column < columns_; ++column) {
                set(column, row, floorAt(cells, column, row));
            }
        }
    }

    void drawHorizontal(const std::vector<level::GridPoint>& steps, char mark) {
        for (const level::GridPoint step : steps) {
            const std::int64_t column = 2 * (step.x - extent_.minX);
            const std::int64_t row = 2 * (step.z - extent_.minY);
            set(column + 1, row, mark);
            joinAtPoint(column, row, mark);
            joinAtPoint(column + 2, row, mark);
        }
    }

    void drawVertical(const std::vector<level::GridPoint>& steps, char mark) {
        for (const level::GridPoint step : steps) {
            const std::int64_t column = 2 * (step.x - extent_.minX);
            const std::int64_t row = 2 * (step.z - extent_.minY);
            set(column, row + 1, mark);
            joinAtPoint(column, row, mark);
            joinAtPoint(column, row + 2, mark);
        }
    }

    void appendRows(std::string& text) const {
        for (std::int64_t row = rows_ - 1; row >= 0; --row) {
            const auto begin = chars_.begin() + static_cast<std::ptrdiff_t>(row * columns_);
            text.append(begin, begin + static_cast<std::ptrdiff_t>(columns_));
            text += '\n';
        }
    }

  private:
    static char floorAt(const CellMap& cells, std::int64_t column, std::int64_t row) {
        const std::int64_t x = column / 2;
        const std::int64_t y = row / 2;
        const bool oddColumn = column % 2 == 1;
        const bool oddRow = row % 2 == 1;
        if (oddColumn && oddRow) {
            return cells.at(x, y);
        }
        if (oddColumn) {  // horizontal step between the cells below and above
            return joinedFloor({cells.at(x, y - 1), cells.at(x, y)});
        }
        if (oddRow) {  // vertical step between the cells left and right
            return joinedFloor({cells.at(x - 1, y), cells.at(x, y)});
        }
        return joinedFloor(
            {cells.at(x - 1, y - 1), cells.at(x, y - 1), cells.at(x - 1, y), cells.at(x, y)});
    }

    /// A grid point shows the mark of the steps that end there: a straight run continues its
    /// line, two orientations of wall meet in a corner, and a wall outranks a doorway.
    void joinAtPoint(std::int64_t column, std::int64_t row, char mark) {
        const char current = get(column, row);
        const bool currentIsWall =
            current == kHorizontalWall || current == kVerticalWall || current == kWallCorner;
        if (mark == kDoorway) {
            if (!currentIsWall) {
                set(column, row, kDoorway);
            }
        } else if (currentIsWall && current != mark) {
            set(column, row, kWallCorner);
        } else {
            set(column, row, mark);
        }
    }

    char get(std::int64_t column, std::int64_t row) const {
        return chars_[static_cast<std::size_t>(row * columns_ + column)];
    }
    void set(std::int64_t column, std::int64_t row, char c) {
        assert(column >= 0 && column < columns_ && row >= 0 && row < rows_);
        chars_[static_cast<std::size_t>(row * columns_ + column)] = c;
    }

    LayoutExtent extent_;
    std::int64_t columns_;
    std::int64_t rows_;
    std::vector<char> chars_;
};

}  // namespace

std::string renderAsciiMap(const CollectedLayout& layout) {
    const LayoutExtent extent = extentOf(layout);
    const CellMap cells(layout, extent);
    std::string text = layoutSummary(layout) + "\n";
    if (!layout.walls) {
        appendCellRows(text, cells, extent);
        text += "legend: '.' room, '#' corridor\n";
        return text;
    }
    WallCanvas canvas(extent);
    canvas.fillFloor(cells);
    // Doorways first, so that a wall ending at the same grid point wins that point.
    canvas.drawHorizontal(layout.walls->horizontalDoorways, kDoorway);
    canvas.drawVertical(layout.walls->verticalDoorways, kDoorway);
    canvas.drawHorizontal(layout.walls->horizontalWalls, kHorizontalWall);
    canvas.drawVertical(layout.walls->verticalWalls, kVerticalWall);
    canvas.appendRows(text);
    text += "legend: '.' room, '#' corridor, '-' '|' '+' wall, 'D' doorway\n";
    return text;
}

}  // namespace dungeon_tool
