#pragma once
// Content registration of the fighter's attacks and the things they act on: PlayerCombat, WeaponPickup,
// HealthPickup and TrainingDummy.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerAttackTypes(engine::TypeRegistry& types);
}
