#pragma once
// One entry of the level's object pool (R_ObjectPooler): `size` copies of `prefab` under the tag `tag`.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace game {

struct Pool {
    static constexpr std::string_view typeName = "Pool";
    static void describe(engine::TypeBuilder<Pool>& type) {
        type.field("tag", &Pool::tag).field("prefab", &Pool::prefab).field("size", &Pool::size);
    }

    std::string tag;                             // the name users ask for
    engine::Handle<engine::SceneObject> prefab;  // the prototype copied
    int size = 1;                                // copies made when the level starts
};

}  // namespace game
