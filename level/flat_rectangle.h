#pragma once

#include <memory>

#include "platform/math/vec2.h"
#include "platform/render/mesh.h"

namespace level {

/// Which way a flat rectangle faces: up for a floor, down for a ceiling.
enum class Facing { up, down };

/// A level rectangle as a mesh at `height`: layout corners (x, y) become world (x, height, y).
/// Vertices top-left, top-right, bottom-left, bottom-right; texture coordinates the world x and
/// z, so the texture repeats once per unit and runs on seamlessly from one rectangle to the
/// next; two triangles that wind clockwise seen from the side it faces. The vertices go in
/// first, then the texture coordinates, then the triangles, and nothing else is computed.
std::shared_ptr<engine::Mesh> flatRectangle(engine::Vec2 bottomLeftCorner,
                                            engine::Vec2 topRightCorner, float height,
                                            Facing facing);

}  // namespace level
