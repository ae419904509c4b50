// The enemy folder's components and assets.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemy/EnemyAI.h"
#include "game/enemy/EnemyGroup.h"
#include "game/enemy/TextAsset.h"
#include "game/enemy/TrainingDummy.h"
#include "game/enemy/spawnitemsinenemy.h"

namespace game {
// A new component or asset type of this folder needs its own line here, since this call adds just
// the ones listed.
void registerEnemyTypes(engine::TypeRegistry& types) {
    types.add<TrainingDummy>();
    types.add<EnemyAI>();
    types.add<spawnitemsinenemy>();
    types.add<EnemyGroup>();
    types.add<TextAsset>();
}
}  // namespace game
