#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/type_builder.h"
#include "platform/render/color.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "player/player_example.h"

namespace player {

/// The heads-up stealth indicator: whether enemies can see the player (its tag "Player") or
/// not (any other tag, "Shadow" above all), and how far the player's noise carries (the
/// perception radius of its movement now). Redrawn every frame.
class StealthIndicator : public engine::Component {
  public:
    engine::Ref<PlayerExample> player;        ///< whose visibility and noise are shown
    engine::Ref<engine::UiLabel> visibility;  ///< shows visibleText or hiddenText
    engine::Ref<engine::UiLabel> noise;       ///< shows noisePrefix and the radius
    /// Tinted visibleColor or hiddenColor; may be left empty.
    engine::Ref<engine::UiImage> icon;
    std::string visibleText = "Player";
    std::string hiddenText = "Shadow";
    std::string noisePrefix = "Noise ";
    engine::Color visibleColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color hiddenColor{0.25f, 0.3f, 0.45f, 1.0f};

    void onFrame() override;

    static void describe(engine::TypeBuilder<StealthIndicator>& type) {
        type.field("player", &StealthIndicator::player)
            .field("visibility", &StealthIndicator::visibility)
            .field("noise", &StealthIndicator::noise)
            .field("icon", &StealthIndicator::icon)
            .field("visibleText", &StealthIndicator::visibleText)
            .field("hiddenText", &StealthIndicator::hiddenText)
            .field("noisePrefix", &StealthIndicator::noisePrefix)
            .field("visibleColor", &StealthIndicator::visibleColor)
            .field("hiddenColor", &StealthIndicator::hiddenColor);
    }
};

}  // namespace player
