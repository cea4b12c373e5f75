/*
 * Subtracts two atan2 angles taken on the x/z plane and wraps the difference; height plays no
 * part.
 */
#include "player/view_bearing.h"

#include <cmath>
#include <numbers>

namespace player {

float bearingFrom(const engine::SceneObject& view, engine::Vec3 target) {
    const engine::Vec3 ahead = view.forward();
    const engine::Vec3 toward = target - view.position();
    const float heading = std::atan2(ahead.x, ahead.z);
    const float direction = std::atan2(toward.x, toward.z);
    // atan2(0, 0) gives 0, so without this the result would be minus the heading.
    if (toward.x == 0.0f && toward.z == 0.0f)
        return 0.0f;
    float degrees = (direction - heading) * 180.0f / std::numbers::pi_v<float>;
    while (degrees > 180.0f)
        degrees -= 360.0f;
    // Heading 170 and direction -170 differ by -340, which becomes 20 here.
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

}  // namespace player
