#include "platform/imgui/screen_shapes.h"

#include <algorithm>

#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/on_screen_touch_field.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace engine {
namespace {

// The interface's own look where elements have no colour of their own: dark panels with light
// edges, readable over the dark dungeon.
constexpr Color kPanel{0.16f, 0.15f, 0.14f, 0.85f};
constexpr Color kPanelHeld{0.30f, 0.27f, 0.22f, 0.9f};
constexpr Color kPanelOff{0.12f, 0.12f, 0.12f, 0.5f};
constexpr Color kEdge{0.85f, 0.8f, 0.7f, 0.9f};
constexpr Color kFillBar{0.8f, 0.65f, 0.3f, 0.95f};
constexpr Color kControl{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color kControlHeld{1.0f, 1.0f, 1.0f, 0.5f};
constexpr float kReferenceEdgeWidth = 2.0f;  ///< unit: reference pixels
/// The text of a button that cannot be clicked is drawn this faint, so that it reads as greyed.
constexpr float kDisabledTextAlpha = 0.35f;

/// The square of `rect`'s smaller side about its centre, scaled by `fraction`.
PixelRect centredSquare(const PixelRect& rect, float fraction) {
    const Vec2 size = rect.size();
    const float half = std::min(size.x, size.y) * 0.5f * fraction;
    const Vec2 centre = rect.center();
    return {{centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}};
}

float alignOf(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::center:
            return 0.5f;
        case TextAlignment::right:
            return 1.0f;
        case TextAlignment::left:
            break;
    }
    return 0.0f;
}

/// Whether `element` is part of a button that cannot be clicked now (its label, its picture).
bool onDisabledButton(const UiElement& element) {
    for (ObjectRef at = element.objectRef(); at.alive(); at = at->parent()) {
        if (const Ref<UiButton> button = at->findComponent<UiButton>())
            return !button->interactable;
    }
    return false;
}

void addElement(std::vector<ScreenShape>& shapes, UiElement& element, const PixelRect& rect,
                float scale) {
    using Kind = ScreenShape::Kind;
    const float edgeWidth = kReferenceEdgeWidth * scale;
    if (auto* label = dynamic_cast<UiLabel*>(&element)) {
        Color color = label->color;
        if (onDisabledButton(*label))
            color.a *= kDisabledTextAlpha;
        shapes.push_back({Kind::text,
                          rect,
                          color,
                          label->fontSize * scale,
                          label->text,
                          {},
                          alignOf(label->alignment)});
    } else if (auto* image = dynamic_cast<UiImage*>(&element)) {
        if (image->sprite)
            shapes.push_back({Kind::picture, rect, image->color, 0.0f, {}, image->sprite.shared()});
        else
            shapes.push_back({Kind::fill, rect, image->color, 0.0f, {}, {}});
    } else if (auto* button = dynamic_cast<UiButton*>(&element)) {
        const Color panel = !button->interactable ? kPanelOff
                            : button->isPressed() ? kPanelHeld
                                                  : kPanel;
        shapes.push_back({Kind::fill, rect, panel, 0.0f, {}, {}});
        shapes.push_back({Kind::outline, rect, kEdge, edgeWidth, {}, {}});
    } else if (auto* slider = dynamic_cast<UiSlider*>(&element)) {
        PixelRect filled = rect;
        filled.max.x = rect.min.x + rect.size().x * slider->value();
        shapes.push_back({Kind::fill, rect, kPanel, 0.0f, {}, {}});
        shapes.push_back({Kind::fill, filled, kFillBar, 0.0f, {}, {}});
        shapes.push_back({Kind::outline, rect, kEdge, edgeWidth, {}, {}});
    } else if (auto* joystick = dynamic_cast<OnScreenJoystick*>(&element)) {
        const PixelRect base = centredSquare(rect, 1.0f);
        const float reach = base.size().x * 0.5f * std::max(joystick->handleRange, 0.0f);
        // The knob sits where the finger steers: its direction's y points up the screen.
        const Vec2 at =
            rect.center() + Vec2{joystick->direction().x, -joystick->direction().y} * reach;
        const float knob = base.size().x * 0.2f;
        shapes.push_back({Kind::ring,
                          base,
                          joystick->isHeld() ? kControlHeld : kControl,
                          edgeWidth * 2.0f,
                          {},
                          {}});
        shapes.push_back({Kind::disc,
                          {{at.x - knob, at.y - knob}, {at.x + knob, at.y + knob}},
                          joystick->isHeld() ? kControlHeld : kControl,
                          0.0f,
                          {},
                          {}});
    } else if (auto* onScreenButton = dynamic_cast<OnScreenButton*>(&element)) {
        shapes.push_back({Kind::disc,
                          centredSquare(rect, 1.0f),
                          onScreenButton->isHeld() ? kControlHeld : kControl,
                          0.0f,
                          {},
                          {}});
    } else if (auto* field = dynamic_cast<OnScreenTouchField*>(&element)) {
        if (field->isHeld())
            shapes.push_back({Kind::fill, rect, {1.0f, 1.0f, 1.0f, 0.06f}, 0.0f, {}, {}});
    }
}

}  // namespace

std::vector<ScreenShape> shapesOf(const std::vector<UiDrawItem>& items) {
    std::vector<ScreenShape> shapes;
    for (const UiDrawItem& item : items) {
        if (item.element)
            addElement(shapes, item.element.get(), item.rect, item.scale);
    }
    return shapes;
}

}  // namespace engine
