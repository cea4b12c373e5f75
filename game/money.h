#pragma once

#include <cstdint>
#include <string>

#include "platform/core/engine.h"

namespace game {

/// A class-wide money counter of the controller class C: one per class, shared by all its
/// instances, kept by the engine for the whole run so that it outlives scene changes.
template <typename C>
struct ClassMoney {
    std::int32_t moneyAmount = 0;
};

template <typename C>
std::int32_t& classMoney(engine::Engine& engine) {
    return engine.lasting<ClassMoney<C>>().moneyAmount;
}

/// Stores `money` under "MoneyAmount", then asks for the scene `sceneName` (a controller's
/// way out of its screen).
void storeMoneyAndChange(engine::Engine& engine, std::int32_t money, const char* sceneName);

/// "Money: 5$"; a negative amount keeps its minus sign ("Money: -1$").
std::string moneyText(std::int32_t amount);
/// "Price: 10$".
std::string priceText(std::int32_t price);

}  // namespace game
