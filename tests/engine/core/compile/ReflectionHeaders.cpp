// Preprocessed by CTest, never compiled: the headers a component and its registration include must not bring
// in the JSON library (only its forward declarations), since every game source includes them.
#include "engine/core/Component.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
