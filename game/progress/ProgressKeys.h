#pragma once
// Every key of the progress store, in one place. Keys composed with an index are the literal followed at once
// by the index in decimal digits, with no separator: indexed(Player, 3) is "Player3".
//
// c is the character index (from 0), w the weapon index (from 0), b the belt number (from 1).

#include <string>
#include <string_view>

namespace game::keys {

// int, missing 0: the coin balance (CurrencyManager's balance when its key is "coins").
inline constexpr std::string_view coins = "coins";
// int, absent until CurrencyManager has written the starting balance.
inline constexpr std::string_view FirstTimeUpdate = "FirstTimeUpdate";
// int, missing 0: experience points.
inline constexpr std::string_view Xp = "Xp";
// int, missing 0: mode of the next level (see GameMode).
inline constexpr std::string_view ModetoPlay = "ModetoPlay";
// int + b: highest unlocked adventure level of belt b (1 at level selection, 0 at level completion).
inline constexpr std::string_view lvlunlock = "lvlunlock";
// int, missing 1: highest unlocked belt.
inline constexpr std::string_view beltunlock = "beltunlock";
// int: highest unlocked destruction and monster levels (1 at the level lists, 0 at level completion).
inline constexpr std::string_view Deslvlunlock = "Deslvlunlock";
inline constexpr std::string_view Monlvlunlock = "Monlvlunlock";
// int, missing 0: the selected character.
inline constexpr std::string_view SelectedPlayer = "SelectedPlayer";
// int + c: 1 when character c is owned.
inline constexpr std::string_view Player = "Player";
// + c: damage (float), health (int) and speed (float) values of character c.
inline constexpr std::string_view Playerdmglevel = "Playerdmglevel";
inline constexpr std::string_view Playerhealthlevel = "Playerhealthlevel";
inline constexpr std::string_view Playerspeedlevel = "Playerspeedlevel";
// int + c: upgrade steps bought for character c.
inline constexpr std::string_view Playerdamage = "Playerdamage";
inline constexpr std::string_view Playerhealth = "Playerhealth";
inline constexpr std::string_view Playerspeed = "Playerspeed";
// int + w: 1 when weapon w is owned.
inline constexpr std::string_view Weapon = "Weapon";
// int + w: damage, durability and speed values of weapon w.
inline constexpr std::string_view damage = "damage";
inline constexpr std::string_view dura = "dura";
inline constexpr std::string_view speed = "speed";
// int + w: upgrade steps bought for weapon w.
inline constexpr std::string_view CurrentdmgLevel = "CurrentdmgLevel";
inline constexpr std::string_view CurrentduraLevel = "CurrentduraLevel";
inline constexpr std::string_view CurrentspeedLevel = "CurrentspeedLevel";
// float, missing 0.75: volume slider positions.
inline constexpr std::string_view Musicvolume = "Musicvolume";
inline constexpr std::string_view SFXvolume = "SFXvolume";
// string, missing: the current time as decimal 100 ns ticks since year 1: the last free spin.
inline constexpr std::string_view lastFreeSpinUsed = "lastFreeSpinUsed";
// int, missing 0: above 0 a free spin is granted whatever the timer says.
inline constexpr std::string_view hasFreeSpin = "hasFreeSpin";
// int, missing 0: index of the last daily reward claimed, -1 for none.
inline constexpr std::string_view lastReward = "lastReward";
// string, absent: "yyyy/MM/dd HH:mm:ss" of the last daily claim.
inline constexpr std::string_view lastRewardTime = "lastRewardTime";

// The key `literal` composed with `index`: "Player" and 3 give "Player3", "Weapon" and 10 give "Weapon10".
std::string indexed(std::string_view literal, int index);

}  // namespace game::keys

namespace game {

// The values of "ModetoPlay".
enum class GameMode { Adventure = 0, Versus = 1, Destruction = 2, Monster = 3 };

}  // namespace game
