// The props folder's components: destructible props and falling boxes, the falling-box marker, breakable crates.

#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/props/BreakableObject.h"
#include "game/props/carscript.h"
#include "game/props/DestructionandFallingController.h"
#include "game/props/Fallingobject.h"

namespace game {
void registerPropTypes(engine::TypeRegistry& types) {
    types.add<DestructionandFallingController>();
    types.add<BreakableObject>();
    types.add<Fallingobject>();
    types.add<carscript>();
}
}  // namespace game
