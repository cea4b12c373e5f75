#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace player {

/// The player's hit points: shown as a bar and a percentage, lowered by damage, raised by
/// healing, and at the player's death refilled while the game goes to the death screen and
/// takes the purchases away. Sits on the player object, where contact zones send it the
/// messages "TakeDamage" and "HealDamage".
class HealthBar : public engine::Component {
  public:
    static constexpr float kStartingHitpoint = 150.0f;

    /// The player's hit points, one value shared by every HealthBar of the engine: it lives
    /// as long as the engine (the run of the program), carries over from scene to scene, and
    /// is not saved.
    static float& hitpoint(engine::Engine& engine);
    float& hitpoint() { return hitpoint(engine()); }

    engine::Ref<engine::UiImage> CurrentHPbar;  ///< its width shows the share of hit points left
    engine::Ref<engine::UiLabel> ratioText;     ///< shows the percentage, e.g. "50% HP"
    float maxHitPoint = 150.0f;                 ///< healing stops here; death refills to it

    /// Lowers the hit points; below 0 (not at 0) the player dies.
    void TakeDamage(float damage);
    /// Raises the hit points up to maxHitPoint.
    void HealDamage(float heal);
    /// Redraws the bar and the percentage of this component.
    void UpdateHealthbar();

    void onStart() override { UpdateHealthbar(); }

    static void describe(engine::TypeBuilder<HealthBar>& type) {
        type.field("CurrentHPbar", &HealthBar::CurrentHPbar)
            .field("ratioText", &HealthBar::ratioText)
            .field("maxHitPoint", &HealthBar::maxHitPoint)
            .message("TakeDamage", &HealthBar::TakeDamage)
            .message("HealDamage", &HealthBar::HealDamage)
            .operation("UpdateHealthbar", &HealthBar::UpdateHealthbar);
    }

  private:
    void die();
};

}  // namespace player
