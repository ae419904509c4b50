/*
 * Gives the rectangle's corners in window space, in order around its outline.
 */
#include "engine/ui/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::windowShape(const ElementGeometry& geometry, std::vector<glm::vec2>& out) const {
    // abs() keeps low below high: size -4 at offset 1 spans -1 to 3.
    const glm::vec2 low = offset - glm::abs(size) * 0.5f, high = offset + glm::abs(size) * 0.5f;
    out.assign({geometry.toWindow(low), geometry.toWindow({high.x, low.y}), geometry.toWindow(high),
                geometry.toWindow({low.x, high.y})});
}

}  // namespace engine
