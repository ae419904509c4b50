#pragma once
// What anything that can be hit implements. Attackers find the colliders in their hit box and call Hit on
// the component of each collider's object that implements it.

#include "game/unit/DamageObject.h"

namespace engine {
class SceneObject;
}

namespace game {

template <class T>
class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual void Hit(T damageObject) = 0;
};

// The first component of `object` that can be hit; nullptr when none can.
IDamagable<DamageObject>* findDamagable(engine::SceneObject& object);

}  // namespace game
