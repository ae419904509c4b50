#pragma once
// A marker without fields: placed under the fighter's weapon bone, its position is where projectiles start
// (UnitAnimator::SpawnProjectile); without one they start at the bone itself.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace game {

class ProjectileSpawnPos : public engine::Component {
public:
    static constexpr std::string_view typeName = "ProjectileSpawnPos";
    static void describe(engine::TypeBuilder<ProjectileSpawnPos>&) {}
};

}  // namespace game
