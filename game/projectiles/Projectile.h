#pragma once
// A thrown object (the fighter's projectile launch, UnitAnimator::SpawnProjectile): it flies along x at `speed`
// in its direction through a trigger collider and hits the first enemy it enters with `damage`; then it is
// removed (`destroyOnHit`) or hidden.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "game/unit/DIRECTION.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IProjectile.h"

namespace engine {
class SceneObject;
}

namespace game {

class Projectile : public engine::Component, public IProjectile {
public:
    static constexpr std::string_view typeName = "Projectile";
    static void describe(engine::TypeBuilder<Projectile>& type) {
        type.field("speed", &Projectile::speed)
            .field("direction", &Projectile::direction)
            .field("destroyOnHit", &Projectile::destroyOnHit)
            .field("EffectOnSpawn", &Projectile::EffectOnSpawn)
            .field("damage", &Projectile::damage);
    }

    float speed = 10.0f;
    DIRECTION direction = DIRECTION::Left;
    bool destroyOnHit = true;
    engine::Handle<engine::SceneObject> EffectOnSpawn;  // prototype copied where the projectile starts
    DamageObject damage;

    void SetDirection(DIRECTION dir) override { direction = dir; }
    void SetDamage(const DamageObject& d) override { damage = d; }

protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
