#pragma once
// Registers the engine and game types that content files may name. Each folder of game/ registers its own types in
// its Register.cpp; registerAllTypes calls them all. Tests register only the folders they use.
//
// Only declarations: any folder may include this header without depending on another folder.

namespace engine {
class TypeRegistry;
}

namespace game {
void registerAllTypes(engine::TypeRegistry& types);

void registerProgressTypes(engine::TypeRegistry& types);
void registerAdsTypes(engine::TypeRegistry& types);
void registerInputTypes(engine::TypeRegistry& types);
void registerCameraTypes(engine::TypeRegistry& types);
void registerUnitTypes(engine::TypeRegistry& types);
void registerPlayerTypes(engine::TypeRegistry& types);
void registerEnemyTypes(engine::TypeRegistry& types);
void registerPickupTypes(engine::TypeRegistry& types);
void registerProjectileTypes(engine::TypeRegistry& types);
void registerPropTypes(engine::TypeRegistry& types);
void registerHudTypes(engine::TypeRegistry& types);
void registerLevelTypes(engine::TypeRegistry& types);
void registerRewardsTypes(engine::TypeRegistry& types);
void registerMenuTypes(engine::TypeRegistry& types);
}  // namespace game
