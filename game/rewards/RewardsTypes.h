#pragma once
// Registers the rewards and ads components, and the "AdUnits" asset type, with a world's type registry.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerRewardsTypes(engine::TypeRegistry& types);
}
