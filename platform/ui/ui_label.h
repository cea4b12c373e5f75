#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/render/color.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// A line of text on the screen, drawn in its object's rectangle.
///
/// Fields: "text", "color", "fontSize" (pixels), "blocksPointer" (default false: the
/// pointer passes through text to what lies under it).
class UiLabel : public UiElement {
  public:
    std::string text;
    Color color = Color::white();
    float fontSize = 24.0f;  ///< unit: pixels
    bool blocksPointer = false;

    bool catchesPointer() const override { return blocksPointer; }

    static void describe(TypeBuilder<UiLabel>& type) {
        type.field("text", &UiLabel::text)
            .field("color", &UiLabel::color)
            .field("fontSize", &UiLabel::fontSize)
            .field("blocksPointer", &UiLabel::blocksPointer);
    }
};

}  // namespace engine
