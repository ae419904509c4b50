/*
 * Finds an object's hit receiver by interface, so attackers need not know its class.
 */
#include "game/unit/IDamagable.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

IDamagable<DamageObject>* findDamagable(engine::SceneObject& object) {
    return object.getComponent<IDamagable<DamageObject>>();
}

}  // namespace game
