// The hud folder's components.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hud/UIHUDHealthBar.h"

namespace game {
void registerHudTypes(engine::TypeRegistry& types) {
    types.add<UIHUDHealthBar>();
}
}  // namespace game
