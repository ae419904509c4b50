#pragma once
// The fighter's combat as the fighter's model reaches it: the special-power event and the projectile launch
// (UnitAnimator::SpecialPower, UnitAnimator::SpawnProjectile). PlayerCombat implements it, beside IUnitCombat; an
// enemy does not, so these events do nothing under an enemy.

#include "game/unit/DIRECTION.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace game {

struct Weapon;

class IFighterCombat {
public:
    virtual ~IFighterCombat() = default;
    // Places the pooled special-power object of that tag at the fighter's emitter.
    virtual void InstianteFireBall(const std::string& name) = 0;
    // The hand bone where held weapons and projectiles start; nullptr when it is not set.
    virtual engine::SceneObject* GetWeaponBone() const = 0;
    // The facing the fighter's attacks use.
    virtual DIRECTION GetFacing() const = 0;
    // The weapon carried; nullptr when none.
    virtual const Weapon* GetCurrentWeapon() const = 0;
};

}  // namespace game
