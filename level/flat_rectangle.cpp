/*
 * Turns two opposite layout corners into one horizontal quad of four shared vertices and six
 * indices, where the facing changes only the winding.
 */
#include "level/flat_rectangle.h"

#include "platform/math/vec3.h"

namespace level {

std::shared_ptr<engine::Mesh> flatRectangle(engine::Vec2 bottomLeftCorner,
                                            engine::Vec2 topRightCorner, float height,
                                            Facing facing) {
    const engine::Vec3 bottomLeft{bottomLeftCorner.x, height, bottomLeftCorner.y};
    const engine::Vec3 bottomRight{topRightCorner.x, height, bottomLeftCorner.y};
    const engine::Vec3 topLeft{bottomLeftCorner.x, height, topRightCorner.y};
    const engine::Vec3 topRight{topRightCorner.x, height, topRightCorner.y};

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setVertices({topLeft, topRight, bottomLeft, bottomRight});
    mesh->setTextureCoordinates({{topLeft.x, topLeft.z},
                                 {topRight.x, topRight.z},
                                 {bottomLeft.x, bottomLeft.z},
                                 {bottomRight.x, bottomRight.z}});
    // For corners (0, 0) and (1, 1) the edges 0 to 1 and 0 to 2 run along +x and -z, whose cross
    // product is +y; swapping the last two indices of each triangle gives -y.
    if (facing == Facing::up)
        mesh->setTriangles({0, 1, 2, 2, 1, 3});
    else
        mesh->setTriangles({0, 2, 1, 2, 3, 1});
    return mesh;
}

}  // namespace level
