// The enemy folder's components.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemy/TrainingDummy.h"

namespace game {
void registerEnemyTypes(engine::TypeRegistry& types) {
    types.add<TrainingDummy>();
}
}  // namespace game
