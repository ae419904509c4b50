#pragma once
// What the user interface asks the renderer to draw each frame: textured, tinted quads in window pixels
// (origin bottom left), in order, back to front. The user interface fills it headless too, so tests can
// read what would be on screen; the renderer draws it over the 3D scene; the null renderer ignores it.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A picture held on the CPU: 8-bit RGBA rows, bottom row first. `version` goes up whenever the pixels change,
// so the renderer knows to upload it again.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};

struct Vertex2D {
    glm::vec2 position;  // window pixels
    glm::vec2 uv;
    glm::vec4 color;     // multiplies the texture
};

// A run of triangles sharing one picture (nullptr: plain colour).
struct DrawBatch2D {
    const Image* image;
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;  // a multiple of 3
};

// An axis-aligned rectangle, the common case.
struct Quad2D {
    glm::vec2 min;                // bottom-left corner, window pixels
    glm::vec2 max;                // top-right corner
    glm::vec4 color{1.0f};
    const Image* image = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
};

class DrawList2D {
public:
    void clear() {
        vertices_.clear();
        batches_.clear();
    }
    void addQuad(const Quad2D& q) {
        const Vertex2D a{q.min, q.uvMin, q.color}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, q.color},
            c{q.max, q.uvMax, q.color}, d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, q.color};
        const Vertex2D triangles[] = {a, b, c, a, c, d};
        addTriangles(q.image, triangles, 6);
    }
    // `count` vertices, three per triangle.
    void addTriangles(const Image* image, const Vertex2D* vertices, std::size_t count) {
        if (batches_.empty() || batches_.back().image != image)
            batches_.push_back({image, static_cast<std::uint32_t>(vertices_.size()), 0});
        vertices_.insert(vertices_.end(), vertices, vertices + count);
        batches_.back().vertexCount += static_cast<std::uint32_t>(count);
    }
    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<DrawBatch2D>& batches() const { return batches_; }

private:
    std::vector<Vertex2D> vertices_;
    std::vector<DrawBatch2D> batches_;
};

}  // namespace engine
