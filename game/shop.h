#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game {

/// Two turret purchases for UI buttons that only write to the log.
class Shop : public engine::Component {
  public:
    void PurchaseStandardTurret();
    void PurchaseAnotherTurret();

    static void describe(engine::TypeBuilder<Shop>& type) {
        type.operation("PurchaseStandardTurret", &Shop::PurchaseStandardTurret)
            .operation("PurchaseAnotherTurret", &Shop::PurchaseAnotherTurret);
    }
};

}  // namespace game
