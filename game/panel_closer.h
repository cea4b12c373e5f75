#pragma once

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"

namespace game {

/// A button's way to close a panel.
class PanelCloser : public engine::Component {
  public:
    engine::ObjectRef Panel;  ///< the panel ClosePanel hides

    void ClosePanel();

    static void describe(engine::TypeBuilder<PanelCloser>& type) {
        type.field("Panel", &PanelCloser::Panel).operation("ClosePanel", &PanelCloser::ClosePanel);
    }
};

}  // namespace game
