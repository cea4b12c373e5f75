#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/vec2.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/unit_range.h"

namespace engine {

class SceneObject;

/// Where a user-interface object sits: a rectangle anchored to its parent's rectangle, so
/// that a layout follows the screen's size.
///
/// The parent's rectangle is the parent object's (the screen for an object at the scene
/// root). The anchors mark two points of it in fractions of its size, (0, 0) at its top-left
/// corner; the offsets, in pixels of the reference screen (see interfaceScaleOf), move this
/// rectangle's top-left corner from the first anchor and its bottom-right corner from the
/// second, so that a layout made for 1280 x 720 keeps its look on any screen. Equal anchors give a
/// rectangle of fixed size; anchors at (0, 0) and (1, 1) with zero offsets fill the parent.
///
/// An object without a ScreenRect fills its parent's rectangle. Either way the object's local
/// scale (x and y) then scales the rectangle about its pivot: a health bar with its pivot at
/// the left edge shrinks toward that edge.
///
/// Fields: "anchorMin", "anchorMax", "pivot" ([x, y] from 0 to 1), "offsetMin", "offsetMax"
/// ([x, y] in pixels).
class ScreenRect : public Component {
  public:
    UnitPoint anchorMin{0.0f, 0.0f};
    UnitPoint anchorMax{1.0f, 1.0f};
    Vec2 offsetMin;  ///< unit: reference pixels, added to the first anchor
    Vec2 offsetMax;  ///< unit: reference pixels, added to the second anchor
    UnitPoint pivot{0.5f, 0.5f};

    /// The rectangle inside `parent`, before the object's scale, with the offsets times
    /// `interfaceScale`. Offsets that cross give an empty rectangle at the first corner.
    PixelRect place(const PixelRect& parent, float interfaceScale) const;

    static void describe(TypeBuilder<ScreenRect>& type) {
        type.field("anchorMin", &ScreenRect::anchorMin)
            .field("anchorMax", &ScreenRect::anchorMax)
            .field("offsetMin", &ScreenRect::offsetMin)
            .field("offsetMax", &ScreenRect::offsetMax)
            .field("pivot", &ScreenRect::pivot);
    }
};

/// The rectangle of `object` inside its parent's rectangle `parent` (see ScreenRect), on a
/// screen whose interface scale is `interfaceScale`.
PixelRect layoutInParent(const SceneObject& object, const PixelRect& parent, float interfaceScale);

/// The rectangle of `object` on a screen of `screenSize` pixels, through its ancestors.
PixelRect layoutOnScreen(const SceneObject& object, Vec2 screenSize);

}  // namespace engine
