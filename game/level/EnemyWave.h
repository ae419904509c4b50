#pragma once
// One wave of a level: its units and the boundary of its fighting area, edited inside the wave system.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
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

    // Every unit of the wave has been destroyed (or it never had any).
    bool waveComplete() const { return EnemyList.empty(); }
    // Drops the unit from the wave; a unit it does not hold changes nothing. Entries whose unit is gone without
    // being announced (removed by other code) go too, or they would hold the wave open for ever.
    void RemoveEnemyFromWave(const engine::SceneObject* unit) {
        std::erase_if(EnemyList, [unit](const engine::Handle<engine::SceneObject>& entry) {
            return !entry || entry.get() == unit;
        });
    }
};

}  // namespace game
