/*
 * Computes pixel rectangles from the scene root down. layoutOnScreen climbs to the root by
 * recursion, then each level is placed through layoutInParent inside its parent's finished
 * rectangle, so an ancestor's scale carries over to its descendants.
 */
#include "platform/ui/screen_rect.h"

#include <algorithm>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/ui/interface_scale.h"

namespace engine {

PixelRect ScreenRect::place(const PixelRect& parent, float interfaceScale) const {
    PixelRect placed{parent.at(anchorMin.vec()) + offsetMin * interfaceScale,
                     parent.at(anchorMax.vec()) + offsetMax * interfaceScale};
    // Only max moves: offsets 50 and 10 from the same anchor give zero width at 50, not a negative
    // one.
    placed.max.x = std::max(placed.max.x, placed.min.x);
    placed.max.y = std::max(placed.max.y, placed.min.y);
    return placed;
}

PixelRect layoutInParent(const SceneObject& object, const PixelRect& parent, float interfaceScale) {
    const Ref<ScreenRect> layout = object.findComponent<ScreenRect>();
    const PixelRect placed = layout.empty() ? parent : layout->place(parent, interfaceScale);
    // The pivot is taken from the unscaled rectangle and stays fixed: x from 100 to 300 with pivot
    // 0 and scale 0.25 becomes 100 to 150.
    const Vec2 pivot = placed.at(layout.empty() ? Vec2{0.5f, 0.5f} : layout->pivot.vec());
    const Vec3 scale = object.localScale();
    PixelRect scaled{
        pivot + Vec2{(placed.min.x - pivot.x) * scale.x, (placed.min.y - pivot.y) * scale.y},
        pivot + Vec2{(placed.max.x - pivot.x) * scale.x, (placed.max.y - pivot.y) * scale.y}};
    // A negative scale mirrors the rectangle; it still covers the same kind of area.
    if (scaled.max.x < scaled.min.x)
        std::swap(scaled.max.x, scaled.min.x);
    if (scaled.max.y < scaled.min.y)
        std::swap(scaled.max.y, scaled.min.y);
    return scaled;
}

PixelRect layoutOnScreen(const SceneObject& object, Vec2 screenSize) {
    const ObjectRef parent = object.parent();
    const PixelRect parentRect =
        parent.empty() ? PixelRect{{0.0f, 0.0f}, screenSize} : layoutOnScreen(*parent, screenSize);
    return layoutInParent(object, parentRect, interfaceScaleOf(screenSize));
}

}  // namespace engine
