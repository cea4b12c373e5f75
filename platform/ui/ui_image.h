#pragma once

#include "platform/core/asset_ref.h"
#include "platform/core/type_builder.h"
#include "platform/render/color.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_element.h"

namespace engine {

/// A picture, or a plain coloured rectangle, filling its object's rectangle. Switching the
/// component off hides it; its width and height follow its object's local scale (see
/// ScreenRect).
///
/// Fields: "color" (tints the sprite), "sprite" (path of an image file, or null for a plain
/// rectangle), "blocksPointer" (default true: what lies under the picture is not hit).
class UiImage : public UiElement {
  public:
    Color color = Color::white();
    AssetRef<Sprite> sprite;
    bool blocksPointer = true;

    bool catchesPointer() const override { return blocksPointer; }

    static void describe(TypeBuilder<UiImage>& type) {
        type.field("color", &UiImage::color)
            .field("sprite", &UiImage::sprite)
            .field("blocksPointer", &UiImage::blocksPointer);
    }
};

}  // namespace engine
