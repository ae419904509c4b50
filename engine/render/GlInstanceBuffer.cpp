#include "engine/render/GlInstanceBuffer.h"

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

void GlInstanceBuffer::upload(const std::vector<MeshInstance>& first, const std::vector<MeshInstance>& second) {
    const std::size_t firstBytes = first.size() * sizeof(MeshInstance), secondBytes = second.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each frame: the driver need not wait for last frame's draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(firstBytes + secondBytes), nullptr, GL_STREAM_DRAW);
    if (firstBytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(firstBytes), first.data());
    if (secondBytes)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstBytes), static_cast<GLsizeiptr>(secondBytes),
                        second.data());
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
