#pragma once

// Every key of the preference store the game reads, writes or deletes. Integers unless said;
// a missing key reads as 0 unless its reader gives a default of its own.
namespace game::keys {

/// The player's money. Written by the controllers' exits, read by each when it starts.
inline constexpr const char* kMoneyAmount = "MoneyAmount";
/// Purchase flags, 1 once bought; the player's death deletes them. The machete's key is
/// named after a rifle.
inline constexpr const char* kIsRifleSold = "IsRifleSold";
inline constexpr const char* kIsProjectileSold = "IsProjectileSold";
inline constexpr const char* kIsRadarSold = "IsRadarSold";
/// The highest build index of a level the player may enter.
inline constexpr const char* kLevelAt = "levelAt";
/// Build index of the scene last left for the menu; 0: nothing to continue.
inline constexpr const char* kSavedScene = "SavedScene";
/// A saved position, one float per coordinate.
inline constexpr const char* kPlayerX = "PlayerX";
inline constexpr const char* kPlayerY = "PlayerY";
inline constexpr const char* kPlayerZ = "PlayerZ";

}  // namespace game::keys
