#pragma once
// One wave of a level: its units and the boundary of its fighting area, edited inside the wave system.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"

#include <string>
#include <vector>

namespace game {

struct EnemyWave {
    static constexpr std::string_view typeName = "EnemyWave";
    static void describe(engine::TypeBuilder<EnemyWave>& type) {
        type.field("WaveName", &EnemyWave::WaveName)
            .field("AreaCollider", &EnemyWave::AreaCollider)
            .field("EnemyList", &EnemyWave::EnemyList);
    }

    std::string WaveName = "Wave";                             // a label for the level designer
    engine::Handle<engine::BoxCollider> AreaCollider;          // the wave's boundary; optional
    std::vector<engine::Handle<engine::SceneObject>> EnemyList;  // the wave's units: enemies, cars, props
};

}  // namespace game
