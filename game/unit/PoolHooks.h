#pragma once
// The level's object pool as the combat code below it reaches it (docs/game-layout.md): the fighter's special
// power, the models' electric hit effect and the enemies' hit effect take their pooled objects through this
// header, never by including game/projectiles/. The pool (R_ObjectPooler) registers itself when it awakes;
// without one (the sandbox, most tests) pool() is nullptr and the callers go on without their effect.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

// Pooled objects by tag.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    // The next object of the tag, active at the position and rotation; nullptr (and a log line) for a tag the
    // pool does not hold.
    virtual engine::SceneObject* SpawnFromPool(std::string_view tag, glm::vec3 position, glm::quat rotation) = 0;
    // The same, the object's rotation left as it was.
    virtual engine::SceneObject* SpawnFromPoolonlyforpos(std::string_view tag, glm::vec3 position) = 0;
    // Whether the pool holds objects of the tag (asked by a caller that has a fallback of its own).
    virtual bool hasTag(std::string_view tag) const = 0;
};

class PoolHooks {
public:
    // The level's pool; nullptr when there is none, or once it is destroyed.
    static IObjectPool* pool() { return owner_ ? pool_ : nullptr; }

    template <class Pooler>
        requires std::derived_from<Pooler, engine::Component> && std::derived_from<Pooler, IObjectPool>
    static void setPool(Pooler* pooler) {
        owner_ = pooler;
        pool_ = pooler;
    }

private:
    static inline engine::Handle<engine::Component> owner_;  // tests false once the pool is destroyed
    static inline IObjectPool* pool_ = nullptr;
};

}  // namespace game
