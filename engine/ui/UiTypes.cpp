#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {
void registerUiTypes(TypeRegistry& types) { types.add<Text>(); }
}  // namespace engine
