#pragma once

#include "platform/core/component.h"
#include "platform/core/type_builder.h"

namespace game {

/// Goes to "Shop Scene" without storing the money (unlike a controller's gotoShop).
class ToTheShop : public engine::Component {
  public:
    void jup();

    static void describe(engine::TypeBuilder<ToTheShop>& type) {
        type.operation("jup", &ToTheShop::jup);
    }
};

}  // namespace game
