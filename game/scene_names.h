#pragma once

// The scenes the game changes to by name, and the build indexes it relies on.
namespace game::scenes {

inline constexpr const char* kLevelSelect = "LevelSelect";
inline constexpr const char* kShopScene = "Shop Scene";

inline constexpr int kMainMenuIndex = 0;
/// Where the menu trigger of a level leads.
inline constexpr int kMenuTriggerIndex = 1;
/// The levels lie at consecutive build indexes in the order they unlock.
inline constexpr int kFirstLevelIndex = 2;
inline constexpr int kLastLevelIndex = 10;
/// Where a new game begins.
inline constexpr int kNewGameIndex = 14;

}  // namespace game::scenes
