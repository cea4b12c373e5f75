#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/trigger_contact.h"
#include "platform/core/type_builder.h"

namespace player {

/// A level's note to the player on the heads-up display's message line (MessageLine): put
/// beside a key, a door or a checkpoint, it shows `text` once when the player (tagged "Player"
/// or "Shadow") first enters its object's trigger volume; a button can show it with "Post".
///
/// Fields: "text", "once" (default true: only the first entry shows it). Operation: "Post".
class HudMessage : public engine::Component {
  public:
    std::string text;
    bool once = true;

    void Post();
    void onTriggerEnter(const engine::TriggerContact& contact) override;

    static void describe(engine::TypeBuilder<HudMessage>& type) {
        type.field("text", &HudMessage::text)
            .field("once", &HudMessage::once)
            .operation("Post", &HudMessage::Post);
    }

  private:
    bool posted_ = false;
};

}  // namespace player
