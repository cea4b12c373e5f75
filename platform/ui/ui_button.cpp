#include "platform/ui/ui_button.h"

#include "platform/core/engine.h"

namespace engine {

bool UiButton::click() {
    if (!interactable || !activeAndEnabled())
        return false;
    // A call may change this button's list (or destroy it): work on a copy.
    const std::vector<ButtonCall> calls = onClick;
    for (const ButtonCall& call : calls) {
        engine().runGuarded(*this, "click on \"" + call.operation + "\"", [&] {
            engine().callOperation(call.target.get(), call.operation, call.argument);
        });
    }
    return true;
}

bool UiButton::pressBegan(const UiContact& contact, const PixelRect&) {
    if (!interactable || holder_)
        return false;
    holder_ = contact.id;
    return true;
}

void UiButton::pressEnded(const UiContact& contact, const PixelRect&, bool overSelf) {
    // A button switched off meanwhile has let go of the press: no click.
    if (holder_ != contact.id)
        return;
    holder_.reset();
    if (overSelf)
        click();
}

}  // namespace engine
