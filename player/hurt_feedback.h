#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/object_ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_image.h"

namespace player {

/// What the player sees when hurt, beside the health bar: a red flash around the screen's
/// edge and a mark on a ring about the screen's centre that points toward what did it (ahead
/// is up, behind is down), both fading out over `fadeSeconds`. It sits on the player object
/// and hears the same "TakeDamage" messages as HealthBar; the source is the object that sent
/// the message (Engine::messageSender). Damage of 0 or less shows nothing.
///
/// Fields: "flash" (the edge's image; its colour's alpha is set), "mark" (the direction mark's
/// image on an object whose ScreenRect is anchored at the screen's centre), "markRadius"
/// (reference pixels from the centre, default 160), "fadeSeconds" (default 0.6), "view" (the
/// object whose heading counts as ahead, usually the camera; empty: the player object).
class HurtFeedback : public engine::Component {
  public:
    engine::Ref<engine::UiImage> flash;
    engine::Ref<engine::UiImage> mark;
    float markRadius = 160.0f;  ///< unit: reference pixels
    float fadeSeconds = 0.6f;   ///< unit: s
    engine::ObjectRef view;

    void TakeDamage(float damage);

    /// How strong the feedback shows now, 1 just after a hit, 0 once faded.
    float strength() const { return strength_; }
    /// The direction of the last source seen from the view, in degrees clockwise from ahead.
    float markBearing() const { return bearing_; }

    void onStart() override { showStrength(); }
    void onFrame() override;

    static void describe(engine::TypeBuilder<HurtFeedback>& type) {
        type.field("flash", &HurtFeedback::flash)
            .field("mark", &HurtFeedback::mark)
            .field("markRadius", &HurtFeedback::markRadius)
            .field("fadeSeconds", &HurtFeedback::fadeSeconds)
            .field("view", &HurtFeedback::view)
            .message("TakeDamage", &HurtFeedback::TakeDamage);
    }

  private:
    void showStrength();

    float strength_ = 0.0f;
    float bearing_ = 0.0f;
    bool markShown_ = false;  ///< a source was known at the last hit
};

}  // namespace player
