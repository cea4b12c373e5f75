#pragma once

#include <string>

#include "platform/core/type_builder.h"
#include "platform/render/color.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// Where a label's text sits across its rectangle.
enum class TextAlignment { left, center, right };

/// A line of text on the screen, drawn in its object's rectangle, centred in its height.
///
/// Fields: "text", "color", "fontSize" (pixels of the reference screen, scaled with the
/// interface), "alignment" ("Left", the default, "Center" or "Right"), "blocksPointer"
/// (default false: the pointer passes through text to what lies under it).
class UiLabel : public UiElement {
  public:
    std::string text;
    Color color = Color::white();
    float fontSize = 24.0f;  ///< unit: reference pixels
    TextAlignment alignment = TextAlignment::left;
    bool blocksPointer = false;

    bool catchesPointer() const override { return blocksPointer; }

    static void describe(TypeBuilder<UiLabel>& type) {
        type.field("text", &UiLabel::text)
            .field("color", &UiLabel::color)
            .field("fontSize", &UiLabel::fontSize)
            .enumField("alignment", &UiLabel::alignment,
                       {{"Left", TextAlignment::left},
                        {"Center", TextAlignment::center},
                        {"Right", TextAlignment::right}})
            .field("blocksPointer", &UiLabel::blocksPointer);
    }
};

}  // namespace engine
