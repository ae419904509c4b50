/*
 * Sets up a vertex array over one interleaved buffer, then refills that buffer on each upload. The
 * attribute layout is recorded once in the constructor, so every upload must use the same stride
 * and offsets.
 */
#include "engine/render/GlStream.h"

#include <cstdint>

namespace engine {
namespace {
// With a buffer bound, OpenGL reads the pointer argument as a byte offset into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }
}  // namespace

GlStream::GlStream(GLsizei stride, GLint positionSize, std::size_t positionOffset, std::size_t colorOffset,
                   std::size_t uvOffset) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    // Must come before the attribute pointers: each captures the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, stride, byteOffset(positionOffset));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(colorOffset));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(uvOffset));
    glBindVertexArray(0);
}

GlStream::~GlStream() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &buffer_);
}

void GlStream::upload(const void* vertices, std::size_t bytes) {
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array's state, so binding the array alone
    // would not select this buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A fresh store each frame: the driver need not wait for last frame's draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
}

}  // namespace engine
