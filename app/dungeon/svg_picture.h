#pragma once

#include <string>

#include "app/dungeon/collected_layout.h"

namespace dungeon_tool {

/// The layout as an SVG picture in grid units (one unit per cell, highest y at the top), with
/// the same colours and grid as the PNG picture. Runs of wall steps on one grid line are joined
/// into one stroke, so huge layouts stay small files.
std::string renderSvg(const CollectedLayout& layout);

}  // namespace dungeon_tool
