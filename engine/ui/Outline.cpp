/*
 * Builds an outline by repeating a graphic's triangles at four diagonal offsets, so 6 vertices add
 * 24.
 */
#include "engine/ui/Outline.h"

namespace engine {

// `out` must not be `graphic` itself, since appending could reallocate the vector being read.
void Outline::appendCopies(const std::vector<Vertex2D>& graphic, std::vector<Vertex2D>& out) const {
    const glm::vec2 d = effectDistance;
    const glm::vec2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const glm::vec2 offset : offsets)
        for (const Vertex2D& v : graphic)
            out.push_back({v.position + offset, v.uv, {glm::vec3(effectColor), effectColor.a * v.color.a}});
}

}  // namespace engine
