#pragma once

#include <iosfwd>
#include <string>

#include "app/dungeon/collected_layout.h"

namespace dungeon_tool {

/// The layout as JSON, byte for byte the same for the same layout:
///   {"parameters": {...generator parameter names...}, "seed": N,
///    "rooms": [{"bottomLeft": {"x", "y"}, "topRight": {"x", "y"}}, ...], "corridors": [...],
///    and with walls "walls": {"horizontal": [{"x", "z"}, ...], "vertical": [...]} and
///    "doorways" of the same shape}
/// Rooms and corridors keep the generator's order, walls their placement order. A wall point
/// names the unit step that begins there (x to x + 1 for horizontal, z to z + 1 for vertical).
std::string renderJson(const CollectedLayout& layout);

/// The same text written to `out` piece by piece as it is made, never held whole.
void writeJson(const CollectedLayout& layout, std::ostream& out);

}  // namespace dungeon_tool
