#pragma once
// Registers the unit model's components (hit points, HUD bars, the model's animator bridge and the camera
// effects) with a world's type registry. Records (Weapon, AnimationCurve) need no registration.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerUnitTypes(engine::TypeRegistry& types);
}
