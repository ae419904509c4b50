/*
 * Adds the two currency components to the registry the caller passes in, and keeps no state of its
 * own.
 */
#include "game/progress/ProgressTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/progress/CurrencyManager.h"
#include "game/progress/CurrencyUi.h"

namespace game {
void registerProgressTypes(engine::TypeRegistry& types) {
    types.add<CurrencyManager>();
    types.add<CurrencyUi>();
}
}  // namespace game
