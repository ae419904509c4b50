#pragma once
// The states of a unit. The fighter keeps its state in UnitState; an enemy in its own enemyState.

#include "engine/core/EnumNames.h"

namespace game {

enum class UNITSTATE {
    IDLE = 0,
    WALK = 1,
    RUN = 2,
    JUMPING = 3,
    LAND = 4,
    JUMPKICK = 5,
    PUNCH = 6,              // the punch chain; also the mega combo and special power attacks
    KICK = 7,
    ATTACK = 8,             // the fighter's running attacks; every enemy attack
    DEFEND = 9,
    HIT = 10,
    DEATH = 11,
    THROW = 12,             // listed among the fighter's hittable states; nothing enters it
    PICKUPITEM = 13,
    KNOCKDOWN = 14,
    KNOCKDOWNGROUNDED = 15,
    GROUNDPUNCH = 16,
    GROUNDKICK = 17,
    GROUNDHIT = 18,
    STANDUP = 19,
    USEWEAPON = 20,
    MEGACOMBO = 21,
    DANCING = 22,           // declared, never entered
    SPECIALPOWER = 23,
};

}  // namespace game

template <>
struct engine::EnumNames<game::UNITSTATE> {
    static constexpr std::string_view typeName = "UNITSTATE";
    static constexpr engine::EnumEntry<game::UNITSTATE> entries[] = {
        {"IDLE", game::UNITSTATE::IDLE},
        {"WALK", game::UNITSTATE::WALK},
        {"RUN", game::UNITSTATE::RUN},
        {"JUMPING", game::UNITSTATE::JUMPING},
        {"LAND", game::UNITSTATE::LAND},
        {"JUMPKICK", game::UNITSTATE::JUMPKICK},
        {"PUNCH", game::UNITSTATE::PUNCH},
        {"KICK", game::UNITSTATE::KICK},
        {"ATTACK", game::UNITSTATE::ATTACK},
        {"DEFEND", game::UNITSTATE::DEFEND},
        {"HIT", game::UNITSTATE::HIT},
        {"DEATH", game::UNITSTATE::DEATH},
        {"THROW", game::UNITSTATE::THROW},
        {"PICKUPITEM", game::UNITSTATE::PICKUPITEM},
        {"KNOCKDOWN", game::UNITSTATE::KNOCKDOWN},
        {"KNOCKDOWNGROUNDED", game::UNITSTATE::KNOCKDOWNGROUNDED},
        {"GROUNDPUNCH", game::UNITSTATE::GROUNDPUNCH},
        {"GROUNDKICK", game::UNITSTATE::GROUNDKICK},
        {"GROUNDHIT", game::UNITSTATE::GROUNDHIT},
        {"STANDUP", game::UNITSTATE::STANDUP},
        {"USEWEAPON", game::UNITSTATE::USEWEAPON},
        {"MEGACOMBO", game::UNITSTATE::MEGACOMBO},
        {"DANCING", game::UNITSTATE::DANCING},
        {"SPECIALPOWER", game::UNITSTATE::SPECIALPOWER},
    };
};
