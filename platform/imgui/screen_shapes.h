#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_service.h"

namespace engine {

/// One flat thing to paint on the screen, in the user interface's pixels.
struct ScreenShape {
    enum class Kind {
        fill,     ///< a filled rectangle
        outline,  ///< a rectangle's border, `size` pixels thick
        disc,     ///< a filled circle inside `rect`
        ring,     ///< a circle's border inside `rect`, `size` pixels thick
        text,     ///< `text` at `size` pixels, placed across `rect` by `align`, centred in its
                  ///< height
        picture,  ///< `picture` stretched over `rect`, tinted by `color`
    };
    Kind kind = Kind::fill;
    PixelRect rect;
    Color color;
    float size = 0.0f;
    std::string text;
    std::shared_ptr<const Sprite> picture;
    /// Text only: 0 starts it at the left edge, 0.5 centres it, 1 ends it at the right edge.
    float align = 0.0f;
};

/// What the user interface's elements look like, bottom first: labels as their text, images
/// as their picture or a plain rectangle, buttons as a panel that shows whether it can be
/// clicked and is held, sliders as a bar filled to the value, the on-screen joystick as a
/// ring with its knob where it steers, the on-screen button as a disc that lights while held,
/// and a touch field only while a finger is on it. Elements of other kinds are not drawn.
/// Text sizes and edge widths grow with each item's interface scale; the text of a button that
/// cannot be clicked is faint.
std::vector<ScreenShape> shapesOf(const std::vector<UiDrawItem>& items);

}  // namespace engine
