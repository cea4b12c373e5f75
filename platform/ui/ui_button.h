#pragma once

#include <optional>
#include <vector>

#include "platform/core/type_builder.h"
#include "platform/ui/button_call.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// A button: a click (a press and a release on the same button) calls its operations by
/// name, in order. A button that is not interactable takes no press and calls nothing; the
/// look of it is its images' and labels' (usually its children).
///
/// Fields: "interactable" (default true), "onClick" (list of button calls, see ButtonCall).
class UiButton : public UiElement {
  public:
    bool interactable = true;
    std::vector<ButtonCall> onClick;

    /// Calls every operation of onClick as a click does, each guarded on its own (a call
    /// whose component is gone logs an error, and the next call still runs). Nothing when the
    /// button is not interactable or is switched off. Returns whether the calls ran.
    bool click();
    /// Held down by a contact that went down on it.
    bool isPressed() const { return holder_.has_value(); }

    bool handlesPress() const override { return true; }
    bool pressBegan(const UiContact& contact, const PixelRect& rect) override;
    void pressEnded(const UiContact& contact, const PixelRect& rect, bool overSelf) override;
    void onDeactivated() override { holder_.reset(); }

    static void describe(TypeBuilder<UiButton>& type) {
        type.field("interactable", &UiButton::interactable).field("onClick", &UiButton::onClick);
    }

  private:
    std::optional<ContactId> holder_;  ///< the contact that pressed it
};

}  // namespace engine
