#pragma once
// The level's object pool: for each Pool entry, `size` inactive copies of its prefab made when the pool awakes,
// handed out by tag (the special powers, the electric and plain hit effects, the falling box's warning marker).
// Taking follows the engine pool (engine/core/ObjectPool.h): a copy not in use first, in ring order, and when
// every copy is in use the one taken longest ago, which jumps to its new place. So a tag of size n shows at most
// n objects at once, and a user never has to give an object back (deactivating it is enough).
//
// `instance` is the level's pool; the combat code below this folder reaches it through PoolHooks.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/TypeBuilder.h"
#include "game/projectiles/Pool.h"
#include "game/unit/PoolHooks.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class R_ObjectPooler : public engine::Component, public IObjectPool {
public:
    static constexpr std::string_view typeName = "R_ObjectPooler";
    static void describe(engine::TypeBuilder<R_ObjectPooler>& type) { type.field("_pools", &R_ObjectPooler::_pools); }

    static inline engine::Handle<R_ObjectPooler> instance;

    std::vector<Pool> _pools;  // the entries, made in this order

    engine::SceneObject* SpawnFromPool(std::string_view tag, glm::vec3 position, glm::quat rotation) override;
    engine::SceneObject* SpawnFromPoolonlyforpos(std::string_view tag, glm::vec3 position) override;
    bool hasTag(std::string_view tag) const override;

    // The pool of a tag; nullptr when there is none (for tests and the level's checks).
    const engine::ObjectPool* poolOf(std::string_view tag) const;

protected:
    void awake() override;

private:
    engine::ObjectPool* find(std::string_view tag);

    std::map<std::string, engine::ObjectPool, std::less<>> poolDictionary;
};

}  // namespace game
