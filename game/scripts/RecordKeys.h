#pragma once

// The keys under which the game keeps its records, by what writes them. A key is a name in the
// player's records file: renaming one loses what earlier runs stored under it.
namespace RecordKeys
{
// The run's statistics: reset by the player when a run starts, kept up by it and its statistics,
// read by the score and rewards screens.
constexpr const char* CurrentScore = "CurrentScore";
constexpr const char* MaxCombo = "MaxCombo";
constexpr const char* TotalKilled = "TotalKilled";
constexpr const char* TotalTime = "TotalTime";
constexpr const char* TotalDamageTaken = "TotalDamageTaken";
constexpr const char* TotalDamageDealt = "TotalDamageDealt";
constexpr const char* PlayerDied = "PlayerDied";

// The purse: one count per currency.
constexpr const char* Coins = "coin0";
constexpr const char* Parts = "coin1";
constexpr const char* DivinePunishmentCoins = "scoin0";
constexpr const char* SingularityCoins = "scoin1";

// The weapons: the slot being used, and the guns unlocked (the default pistol's first), in the order
// the gun cheats write them.
constexpr const char* CurrentWeapon = "CurrentWeapon";
constexpr const char* Unlocks[] = {"unlockedEternity", "unlockedTeatime",     "unlockedEngravedShotgun",
                                   "unlockedEquinox",  "unlockedScarlet",     "unlockedDeathline",
                                   "unlockedRPC",      "unlockedSingularity", "unlockedDivinePunishment"};
constexpr const char* UnlockedEternity = Unlocks[0];

// The levels: the one being played and the one the rewards lead to.
constexpr const char* CurrentLevel = "currentLevel";
constexpr const char* NextLevel = "nextLevel";

// The settings: the master volume.
constexpr const char* Volume = "volume";
} // namespace RecordKeys
