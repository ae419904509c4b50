#pragma once
// A thrown object as the fighter's projectile launch sets it up (UnitAnimator::SpawnProjectile): which way it
// flies and, when the fighter holds a weapon, the weapon's attack. The Projectile component implements it.

#include "game/unit/DIRECTION.h"
#include "game/unit/DamageObject.h"

namespace game {

class IProjectile {
public:
    virtual ~IProjectile() = default;
    virtual void SetDirection(DIRECTION direction) = 0;
    virtual void SetDamage(const DamageObject& damage) = 0;
};

}  // namespace game
