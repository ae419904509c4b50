/*
 * Tests two convex polygons for overlap by looking for a line that separates them. The normals of
 * both polygons' edges serve as axes, and a single axis on which the projections leave a gap
 * proves the polygons apart.
 */
#include "engine/ui/Collider2D.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// True when some edge normal of `shape` separates the two polygons.
bool separatedAlongEdgesOf(const std::vector<glm::vec2>& shape, const std::vector<glm::vec2>& a,
                           const std::vector<glm::vec2>& b) {
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const glm::vec2 edge = shape[(i + 1) % shape.size()] - shape[i];
        const glm::vec2 axis{-edge.y, edge.x};
        // A repeated point gives an edge of zero length, whose axis would project everything to 0.
        if (axis == glm::vec2(0.0f)) continue;
        float minA = std::numeric_limits<float>::max(), maxA = std::numeric_limits<float>::lowest();
        float minB = minA, maxB = maxA;
        for (const glm::vec2& p : a) {
            minA = std::min(minA, glm::dot(p, axis));
            maxA = std::max(maxA, glm::dot(p, axis));
        }
        for (const glm::vec2& p : b) {
            minB = std::min(minB, glm::dot(p, axis));
            maxB = std::max(maxB, glm::dot(p, axis));
        }
        // The comparisons are strict, so ranges that just touch, such as 0..2 and 2..5, do not
        // separate.
        if (maxA < minB || maxB < minA) return true;
    }
    return false;
}

}  // namespace

bool convexPolygonsOverlap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
    // With both lists empty no axis would be tried, and the pair would pass as overlapping.
    if (a.empty() || b.empty()) return false;
    return !separatedAlongEdgesOf(a, a, b) && !separatedAlongEdgesOf(b, a, b);
}

}  // namespace engine
