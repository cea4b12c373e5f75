#pragma once

#include "platform/core/component.h"
#include "platform/ui/pixel_rect.h"
#include "platform/ui/ui_contact.h"

namespace engine {

/// The base of the user-interface components. Elements are drawn in the scene's order, later
/// ones on top and children above their parents, inside the rectangles their objects' layout
/// gives (see ScreenRect); the UiService hits them with the pointer and with fingers.
///
/// A press goes to the topmost element under the contact that catches the pointer, or rather
/// to the first element that handles presses on that element's object or, failing that, on
/// its nearest ancestor: a button's child picture or label is part of the button. The element
/// that took a press hears of the contact until it comes up, wherever it moves.
class UiElement : public Component {
  public:
    /// Whether the element stops the pointer: a contact hits it where it lies, and not what
    /// lies under it.
    virtual bool catchesPointer() const { return true; }
    /// Whether presses on it (or on children that take none) are its own.
    virtual bool handlesPress() const { return false; }

    /// A contact went down on it; `rect` is its rectangle now. True takes the press; false
    /// refuses it (a non-interactable button), and then nothing else gets it.
    virtual bool pressBegan(const UiContact& contact, const PixelRect& rect) {
        (void)contact;
        (void)rect;
        return false;
    }
    /// The contact of a press it took moved.
    virtual void pressMoved(const UiContact& contact, const PixelRect& rect) {
        (void)contact;
        (void)rect;
    }
    /// The contact came up; `overSelf`: a press there would have come to this element again.
    virtual void pressEnded(const UiContact& contact, const PixelRect& rect, bool overSelf) {
        (void)contact;
        (void)rect;
        (void)overSelf;
    }

  protected:
    UiElement() = default;
};

}  // namespace engine
