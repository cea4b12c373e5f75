#pragma once

#include "app/dungeon/collected_layout.h"
#include "platform/image/image.h"

namespace dungeon_tool {

/// A raster picture of the layout (see PictureFrame for its size): rock, rooms, corridors over
/// rooms, a grid where it stays readable, and with walls the wall pieces and doorways on the
/// grid lines.
engine::Image renderPicture(const CollectedLayout& layout);

}  // namespace dungeon_tool
