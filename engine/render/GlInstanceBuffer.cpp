#include "engine/render/GlInstanceBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr GLuint PlacementLocation = 3;  // four columns: 3 to 6
constexpr GLuint NormalLocation = 7;  // three columns: 7 to 9
constexpr GLuint AlbedoLocation = 10;

const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

void input(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), byteOffset(offset));
    glVertexAttribDivisor(location, 1);
}

}  // namespace

GlInstanceBuffer::GlInstanceBuffer() { glGenBuffers(1, &buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void GlInstanceBuffer::upload(const InstanceQueue& first, const InstanceQueue& second) {
    const std::size_t count = first.size() + second.size(), bytes = count * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes == 0) return;
    if (bytes > capacity_) {
        capacity_ = std::max(bytes + bytes / 2, capacity_ * 2);  // room to grow, so a changing crowd seldom reallocates
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    // Invalidating the whole buffer gives the driver a fresh store if last frame's draws still read the old one.
    void* mapped = glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    if (mapped) {
        auto* out = static_cast<MeshInstance*>(mapped);
        first.copyInstances(out);
        second.copyInstances(out + first.size());
        if (glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE) return;
    }
    // Not mapped, or the store was lost while mapped (the display changed): the same instances, copied in once.
    fallback_.resize(count);
    first.copyInstances(fallback_.data());
    second.copyInstances(fallback_.data() + first.size());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), fallback_.data());
}

void GlInstanceBuffer::attach(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        input(PlacementLocation + column, 4, base + offsetof(MeshInstance, placement) + column * sizeof(glm::vec4));
    for (GLuint column = 0; column < 3; ++column)
        input(NormalLocation + column, 3, base + offsetof(MeshInstance, normal) + column * sizeof(glm::vec3));
    input(AlbedoLocation, 4, base + offsetof(MeshInstance, albedo));
}

}  // namespace engine
