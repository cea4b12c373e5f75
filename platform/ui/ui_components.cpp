/*
 * Ties the names that scene files give as a component's "type" to the C++ classes of the user
 * interface.
 */
#include "platform/ui/ui_components.h"

#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/on_screen_touch_field.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_slider.h"

namespace engine {

// Must run before a scene or template using these names is loaded, since an unknown type name is
// refused.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<ScreenRect>("ScreenRect");
    registry.add<UiLabel>("UiLabel");
    registry.add<UiImage>("UiImage");
    registry.add<UiButton>("UiButton");
    registry.add<UiSlider>("UiSlider");
    registry.add<OnScreenJoystick>("OnScreenJoystick");
    registry.add<OnScreenButton>("OnScreenButton");
    registry.add<OnScreenTouchField>("OnScreenTouchField");
}

}  // namespace engine
