/*
 * Builds one engine pool per tag at awake, then serves copies by looking the tag up in that map. A
 * bad entry is logged and skipped by itself, so the entries after it are still built. The spawn
 * methods log an unknown tag and return null, while hasTag and poolOf answer for one silently.
 */
#include "game/projectiles/R_ObjectPooler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void R_ObjectPooler::awake() {
    // A pooler that awakes later overwrites this handle, so the newest one is the one found
    // through it.
    instance = this;
    PoolHooks::setPool(this);
    // Made here rather than at start so that every component's start can already take from the pool.
    for (const Pool& entry : _pools) {
        if (entry.tag.empty()) {
            engine::log::error(object().path() + ": a pool entry has no tag; it is skipped");
            continue;
        }
        const engine::SceneObject* prefab = entry.prefab.get();
        if (!prefab) {
            engine::log::error(object().path() + ": the pool '" + entry.tag + "' has no prefab; it is skipped");
            continue;
        }
        // This has to come before the cast to std::size_t below, where a size of -1 would become a
        // huge count.
        if (entry.size < 1) {
            engine::log::error(object().path() + ": the pool '" + entry.tag + "' has size " +
                               std::to_string(entry.size) + "; it is skipped");
            continue;
        }
        // The first entry with a tag wins. Testing here, not relying on emplace to refuse the key,
        // avoids building a second pool only to throw it away.
        if (poolDictionary.contains(entry.tag)) {
            engine::log::error(object().path() + ": the pool tag '" + entry.tag + "' is listed twice; the second "
                               "entry is skipped");
            continue;
        }
        poolDictionary.emplace(entry.tag,
                               engine::ObjectPool(world(), *prefab, static_cast<std::size_t>(entry.size), &object()));
    }
}

// Logs the miss itself, so both spawn methods just pass the null on and their callers must check
// for it. The pointer stays valid while the entry exists, since a std::map does not move its
// elements.
engine::ObjectPool* R_ObjectPooler::find(std::string_view tag) {
    auto found = poolDictionary.find(tag);
    if (found != poolDictionary.end()) return &found->second;
    engine::log::error(object().path() + ": the object pool holds no tag '" + std::string(tag) + "'");
    return nullptr;
}

engine::SceneObject* R_ObjectPooler::SpawnFromPool(std::string_view tag, glm::vec3 position, glm::quat rotation) {
    engine::ObjectPool* pool = find(tag);
    return pool ? pool->take(position, rotation) : nullptr;
}

engine::SceneObject* R_ObjectPooler::SpawnFromPoolonlyforpos(std::string_view tag, glm::vec3 position) {
    engine::ObjectPool* pool = find(tag);
    return pool ? pool->take(position) : nullptr;
}

bool R_ObjectPooler::hasTag(std::string_view tag) const { return poolDictionary.contains(tag); }

const engine::ObjectPool* R_ObjectPooler::poolOf(std::string_view tag) const {
    auto found = poolDictionary.find(tag);
    return found != poolDictionary.end() ? &found->second : nullptr;
}

}  // namespace game
