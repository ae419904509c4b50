/*
 * Sets a thrown object moving once, in start, and ends it at the first enemy that can take damage.
 * The direction is read in start, so SetDirection must come before it to affect the flight, while
 * SetDamage counts right up to the hit.
 */
#include "game/projectiles/Projectile.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/unit/IDamagable.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void Projectile::start() {
    if (auto* body = getComponent<engine::Rigidbody>()) body->setVelocity({speed * facingSign(direction), 0.0f, 0.0f});
    else engine::log::warning("No Rigidbody component found on " + object().name());
    if (auto* collider = getComponent<engine::Collider>()) collider->isTrigger = true;
    // Right gives half a turn about y, and every other direction gives the identity rotation (w =
    // 1), replacing whatever local rotation was set before.
    transform().localRotation = direction == DIRECTION::Right
                                    ? glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f))
                                    : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (const engine::SceneObject* effect = EffectOnSpawn.get())
        world().instantiate(*effect, transform().position(), effect->transform().localRotation);
}

void Projectile::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& target = other.object();
    if (target.tag() != "Enemy") return;
    IDamagable<DamageObject>* damagable = findDamagable(target);
    // An enemy with nothing to damage does not use up the projectile, which flies on.
    if (!damagable) return;
    damagable->Hit(damage);
    if (destroyOnHit) world().destroy(object());
    else object().setActive(false);
}

}  // namespace game
