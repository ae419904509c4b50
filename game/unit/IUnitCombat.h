#pragma once
// A unit's combat as its model's animation events reach it (UnitAnimator::Check4Hit): the fighter's PlayerCombat
// and each enemy's actions implement it. The model finds it on its parent by this interface, so a renamed
// operation is a compile error instead of an impact that silently hits nothing.

namespace game {

class IUnitCombat {
public:
    virtual ~IUnitCombat() = default;
    // The attack's impact frame: everything damageable in the attack's hit box is hit once.
    virtual void CheckForHit() = 0;
};

}  // namespace game
