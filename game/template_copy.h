#pragma once

#include "platform/core/component.h"
#include "platform/core/object_template.h"
#include "platform/core/type_builder.h"

namespace game {

/// Copies a template under its own object when it starts, so that a screen several scenes
/// show (the settings screen of the main menu and of the pause panel) is kept in one file. The
/// copy keeps the template's local placement; its components start in the next frame, or when
/// its object first becomes active.
///
/// Field: "original" (the template file).
class TemplateCopy : public engine::Component {
  public:
    engine::TemplateRef original;

    void onStart() override;

    static void describe(engine::TypeBuilder<TemplateCopy>& type) {
        type.field("original", &TemplateCopy::original);
    }
};

}  // namespace game
