#include "game/unit/IDamagable.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

IDamagable<DamageObject>* findDamagable(engine::SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* damagable = dynamic_cast<IDamagable<DamageObject>*>(component.get())) return damagable;
    return nullptr;
}

}  // namespace game
