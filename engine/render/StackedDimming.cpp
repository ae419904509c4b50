#include "engine/render/StackedDimming.h"

namespace engine {
namespace {

constexpr std::size_t QuadVertices = 6;

// Two triangles a b c, a c d over the rectangle from a to c, one black colour, covering the screen.
bool isFullScreenBlack(const Vertex2D* v, glm::vec2 screen) {
    const glm::vec4 color = v[0].color;
    if (color.r != 0.0f || color.g != 0.0f || color.b != 0.0f) return false;
    for (std::size_t i = 1; i < QuadVertices; ++i)
        if (v[i].color != color) return false;
    const glm::vec2 low = v[0].position, high = v[2].position;
    const bool quad = v[3].position == low && v[4].position == high && v[1].position == glm::vec2(high.x, low.y) &&
                      v[5].position == glm::vec2(low.x, high.y);
    return quad && low.x <= 0.0f && low.y <= 0.0f && high.x >= screen.x && high.y >= screen.y;
}

}  // namespace

const DrawList2D& StackedDimming::drawnOnce(const DrawList2D& list, glm::vec2 screenSize) {
    const std::vector<Vertex2D>& vertices = list.vertices();
    dimmings_.clear();
    for (const DrawBatch2D& batch : list.batches()) {
        if (batch.image) continue;
        const std::size_t end = batch.firstVertex + batch.vertexCount;
        for (std::size_t i = batch.firstVertex; i + QuadVertices <= end; i += 3)
            if (isFullScreenBlack(&vertices[i], screenSize)) {
                dimmings_.push_back({i, vertices[i].color.a});
                i += QuadVertices - 3;
            }
    }
    if (dimmings_.size() < 2) return list;

    keptAbove_.assign(dimmings_.size(), 1.0f);
    for (std::size_t k = dimmings_.size() - 1; k > 0; --k)
        keptAbove_[k - 1] = keptAbove_[k] * (1.0f - dimmings_[k].alpha);
    const float combinedAlpha = 1.0f - keptAbove_[0] * (1.0f - dimmings_[0].alpha);

    folded_.clear();
    std::size_t next = 0;  // the next dimming in the list
    float scale = 1.0f;    // what the dimmings drawn over the current part of the list leave of its colours
    for (const DrawBatch2D& batch : list.batches()) {
        const std::size_t end = batch.firstVertex + batch.vertexCount;
        std::size_t i = batch.firstVertex;
        while (i < end) {
            if (next < dimmings_.size() && dimmings_[next].firstVertex == i) {
                if (next == 0) {
                    Vertex2D quad[QuadVertices];
                    for (std::size_t q = 0; q < QuadVertices; ++q) {
                        quad[q] = vertices[i + q];
                        quad[q].color.a = combinedAlpha;
                    }
                    folded_.addTriangles(nullptr, quad, QuadVertices);
                }
                scale = keptAbove_[next];
                ++next;
                i += QuadVertices;
                continue;
            }
            // Up to the next dimming or the end of the batch, darkened by the dimmings still to come.
            const std::size_t stop =
                next < dimmings_.size() && dimmings_[next].firstVertex < end ? dimmings_[next].firstVertex : end;
            if (scale == 1.0f) {
                folded_.addTriangles(batch.image, &vertices[i], stop - i);
            } else {
                darkened_.assign(vertices.begin() + static_cast<std::ptrdiff_t>(i),
                                 vertices.begin() + static_cast<std::ptrdiff_t>(stop));
                for (Vertex2D& v : darkened_) v.color = glm::vec4(glm::vec3(v.color) * scale, v.color.a);
                folded_.addTriangles(batch.image, darkened_.data(), darkened_.size());
            }
            i = stop;
        }
    }
    return folded_;
}

}  // namespace engine
