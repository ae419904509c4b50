// The projectiles folder's components: the level's object pool, the special power and thrown projectiles.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/projectiles/PooledLifetime.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/R_ObjectPooler.h"
#include "game/projectiles/SpecialPower.h"

namespace game {
void registerProjectileTypes(engine::TypeRegistry& types) {
    types.add<R_ObjectPooler>();
    types.add<SpecialPower>();
    types.add<Projectile>();
    types.add<PooledLifetime>();
}
}  // namespace game
