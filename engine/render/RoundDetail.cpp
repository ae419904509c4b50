#include "engine/render/RoundDetail.h"

#include "engine/render/MeshBuilder.h"

namespace engine {

int roundDetailFor(float radiusPixels) {
    for (int level = MeshBuilder::DetailLevels - 1; level > 0; --level) {
        // A straddling cut's corners stray outwards as far as its edges' middles stray inwards.
        if (radiusPixels * (MeshBuilder::reachOf(level) - 1.0f) <= MostPixelsAstray) return level;
    }
    return 0;
}

}  // namespace engine
