#include "engine/render/RoundDetail.h"

#include "engine/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {
namespace {
constexpr float MostPixelsAstray = 1.0f / 3.0f;
}

int roundDetailFor(float radiusPixels) {
    for (int level = MeshBuilder::DetailLevels - 1; level > 0; --level) {
        const float sides = static_cast<float>(MeshBuilder::Cuts[level].segments);
        if (radiusPixels * (1.0f - std::cos(glm::pi<float>() / sides)) <= MostPixelsAstray) return level;
    }
    return 0;
}

}  // namespace engine
