#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_label.h"

namespace player {

/// The heads-up display's short message line: "Key taken", "Door opened", "Checkpoint saved".
/// A message shows for `holdSeconds` and then fades out over the last half second; a newer
/// message replaces it.
///
/// Fields: "label", "holdSeconds" (default 3). Operation: "Show" (the text).
class MessageLine : public engine::Component {
  public:
    engine::Ref<engine::UiLabel> label;
    float holdSeconds = 3.0f;  ///< unit: s

    void Show(std::string text);
    /// Shows `text` on the active scene's message line, if it has one.
    static void post(engine::Engine& engine, const std::string& text);

    void onStart() override;
    void onFrame() override;

    static void describe(engine::TypeBuilder<MessageLine>& type) {
        type.field("label", &MessageLine::label)
            .field("holdSeconds", &MessageLine::holdSeconds)
            .operation("Show", &MessageLine::Show);
    }

  private:
    float age_ = 0.0f;  ///< unit: s
    bool showing_ = false;
};

}  // namespace player
