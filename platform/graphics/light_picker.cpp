/*
 * Bins a frame's lights into a flat grid by the square around their range, then ranks the lights
 * near an object to fill its light slots. The constructor sizes the grid from the lights' bounds
 * and writes two arrays, start offsets per cell and light indices; pick walks the cells under the
 * object's sphere, scores each light found there with relevance and keeps the best in sorted
 * order. The grid only narrows the candidates: height, exact reach and the spot cone are settled
 * by the score, which takes its distance term from lightFalloff.
 */
#include "platform/graphics/light_picker.h"

#include <algorithm>
#include <bitset>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

/// Most cells along one side of the grid; a larger level gets larger cells.
constexpr std::int32_t kMaxLightCellsPerSide = 256;
/// Smallest cell side, unit: world units. Below this the grid costs more than it saves.
constexpr float kSmallestLightCell = 4.0f;

// Both ends are included, so a light inside a single cell has first equal to last and the loops
// still visit that cell.
struct CellSpan {
    std::int32_t firstColumn, lastColumn, firstRow, lastRow;
};

}  // namespace

float lightFalloff(float distance, float range) {
    // The negated comparison also sends a NaN to 0, and a range of 0 never reaches the division
    // below.
    if (!(distance < range))
        return 0.0f;
    const float ratio = distance / range;
    // At half the range the ratio is 0.5, the window 0.75 and the result 0.5625.
    const float window = 1.0f - ratio * ratio;
    return window * window;
}

float LightPicker::relevance(const FrameLight& light, const BoundingSphere& object) {
    const Vec3 offset = object.center - light.position;
    const float distance = offset.length();
    // A light inside the sphere has its nearest distance held at 0, so it scores its full
    // intensity.
    const float nearest = std::max(0.0f, distance - object.radius);
    const float falloff = lightFalloff(nearest, light.range);
    if (falloff <= 0.0f)
        return 0.0f;
    // When the light lies inside the sphere, part of the sphere is in the cone whichever way it
    // points, so the test is skipped; that also keeps the divisions by distance away from 0.
    if (light.kind == FrameLight::Kind::spot && distance > object.radius) {
        // The sphere is seen from the light under an angle of asin(radius / distance) around
        // its centre; it is in the cone when that reaches inside the cone's outer half angle.
        const float toCenter =
            std::acos(std::clamp(Vec3::dot(offset / distance, light.direction), -1.0f, 1.0f));
        const float angularRadius = std::asin(std::min(1.0f, object.radius / distance));
        // A sphere of radius 1 at distance 2 has an angular radius of 30 degrees. With an outer
        // half angle of 25 degrees, a centre 50 degrees off the axis still counts (50 - 30 = 20),
        // while one 60 degrees off does not (30).
        if (toCenter - angularRadius > std::acos(light.cosOuter))
            return 0.0f;
    }
    return light.intensity * falloff;
}

LightPicker::LightPicker(std::span<const FrameLight> lights) : lights_(lights) {
    assert(lights.size() <= kMaxFrameLights && "a light index must fit in a byte");
    // The grid stays at 0 columns and 0 rows with no start offsets, which is why pick returns
    // early for an empty list too.
    if (lights.empty())
        return;
    float minX = lights[0].position.x - lights[0].range;
    float maxX = lights[0].position.x + lights[0].range;
    float minZ = lights[0].position.z - lights[0].range;
    float maxZ = lights[0].position.z + lights[0].range;
    float rangeSum = 0.0f;
    for (const FrameLight& light : lights) {
        minX = std::min(minX, light.position.x - light.range);
        maxX = std::max(maxX, light.position.x + light.range);
        minZ = std::min(minZ, light.position.z - light.range);
        maxZ = std::max(maxZ, light.position.z + light.range);
        rangeSum += light.range;
    }
    // Cells about as large as a typical light's reach: each light then covers a few cells.
    const float extent = std::max(maxX - minX, maxZ - minZ);
    // Two lights of range 6 at x = 0 and x = 100 with equal z give an extent of 112, so the
    // candidates are 4, 6 and 0.4375 and the cell side is 6. That makes 19 columns (112 / 6 =
    // 18.67) and 3 rows (12 / 6 = 2).
    cellSize_ = std::max({kSmallestLightCell, rangeSum / static_cast<float>(lights.size()),
                          extent / static_cast<float>(kMaxLightCellsPerSide)});
    originX_ = minX;
    originZ_ = minZ;
    const auto cellsAlong = [&](float length) {
        // The added cell takes in the partial one at the far end. The clamp matters when the
        // extent sets the cell size: the quotient is then 256 and the sum 257.
        return std::clamp(static_cast<std::int32_t>(length / cellSize_) + 1, 1,
                          kMaxLightCellsPerSide);
    };
    columns_ = cellsAlong(maxX - minX);
    rows_ = cellsAlong(maxZ - minZ);

    const auto spanOf = [&](Vec3 center, float radius) {
        const auto cell = [&](float value, float origin, std::int32_t count) {
            const float index = std::floor((value - origin) / cellSize_);
            // A light's far edge can land exactly on index count; clamping puts it in the last
            // cell, so the fill below stays within the arrays.
            return static_cast<std::int32_t>(
                std::clamp(index, 0.0f, static_cast<float>(count - 1)));
        };
        return CellSpan{cell(center.x - radius, originX_, columns_),
                        cell(center.x + radius, originX_, columns_),
                        cell(center.z - radius, originZ_, rows_),
                        cell(center.z + radius, originZ_, rows_)};
    };
    // Two passes: count per cell, then fill, so the lists lie in one array.
    const auto cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Counts are stored one place late, so that the running sum turns entry i into the start of
    // cell i and the last entry into the total. Counts of 2, 0 and 3 are held as 0, 2, 0, 3 and
    // become 0, 2, 2, 5: cell 1 is empty and cell 2 owns entries 2 to 4.
    cellStart_.assign(cellCount + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::uint32_t> filled;
        if (pass == 1) {
            for (std::size_t i = 1; i <= cellCount; ++i)
                cellStart_[i] += cellStart_[i - 1];
            cellLights_.resize(cellStart_[cellCount]);
            // The next free place of each cell. It is a copy because the fill advances it, while
            // pick still needs the starts unchanged.
            filled.assign(cellStart_.begin(), cellStart_.end() - 1);
        }
        for (std::size_t index = 0; index < lights.size(); ++index) {
            const CellSpan span = spanOf(lights[index].position, lights[index].range);
            for (std::int32_t row = span.firstRow; row <= span.lastRow; ++row) {
                for (std::int32_t column = span.firstColumn; column <= span.lastColumn; ++column) {
                    const auto cell = static_cast<std::size_t>(row * columns_ + column);
                    if (pass == 0)
                        ++cellStart_[cell + 1];
                    else
                        cellLights_[filled[cell]++] = static_cast<std::uint8_t>(index);
                }
            }
        }
    }
}

LightSlots LightPicker::pick(const BoundingSphere& object) const {
    LightSlots slots;
    slots.fill(kNoLight);
    if (lights_.empty())
        return slots;
    std::array<float, kMaxLightsPerObject> scores{};
    std::size_t used = 0;
    std::bitset<kMaxFrameLights> seen;

    const auto cell = [&](float value, float origin, std::int32_t count) {
        const float index = std::floor((value - origin) / cellSize_);
        // Unlike in the constructor, the index may run one past either end. An object wholly to
        // the left of the grid gets first 0 and last -1, so the loop is empty instead of reading
        // the edge cell's lights.
        return static_cast<std::int32_t>(std::clamp(index, -1.0f, static_cast<float>(count)));
    };
    const std::int32_t firstColumn =
        std::max(0, cell(object.center.x - object.radius, originX_, columns_));
    const std::int32_t lastColumn =
        std::min(columns_ - 1, cell(object.center.x + object.radius, originX_, columns_));
    const std::int32_t firstRow =
        std::max(0, cell(object.center.z - object.radius, originZ_, rows_));
    const std::int32_t lastRow =
        std::min(rows_ - 1, cell(object.center.z + object.radius, originZ_, rows_));

    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
        for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
            const auto at = static_cast<std::size_t>(row * columns_ + column);
            for (std::uint32_t i = cellStart_[at]; i < cellStart_[at + 1]; ++i) {
                const std::uint8_t index = cellLights_[i];
                // A light is listed in each cell it covers; without this mark it could take
                // several slots of one object.
                if (seen[index])
                    continue;
                seen.set(index);
                const float score = relevance(lights_[index], object);
                if (score <= 0.0f)
                    continue;
                // Insertion into the sorted slots; a tie goes after the lights of lower index.
                std::size_t place = used;
                // The index has to be compared because lights turn up in cell order, not in list
                // order.
                while (place > 0 && (scores[place - 1] < score ||
                                     (scores[place - 1] == score && slots[place - 1] > index))) {
                    --place;
                }
                // Reached when the slots are full and no kept light ranks below this one.
                if (place >= kMaxLightsPerObject)
                    continue;
                // Starts at the first free slot, or at the last one when all are taken, whose
                // light then drops out. With scores 9, 5, 2 and a new 6, the 2 and the 5 move back
                // and the result is 9, 6, 5, 2.
                const std::size_t last = std::min(used, kMaxLightsPerObject - 1);
                for (std::size_t move = last; move > place; --move) {
                    scores[move] = scores[move - 1];
                    slots[move] = slots[move - 1];
                }
                scores[place] = score;
                slots[place] = index;
                used = std::min(used + 1, kMaxLightsPerObject);
            }
        }
    }
    return slots;
}

}  // namespace engine
