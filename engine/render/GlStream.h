#pragma once
// A vertex array whose buffer is refilled every frame (blob shadows, particles, the user interface). The
// vertex holds a position (location 0), a colour (location 1) and texture coordinates (location 2).

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

class GlStream {
public:
    // `positionSize` floats of position at `positionOffset`, 4 floats of colour and 2 of texture coordinates.
    GlStream(GLsizei stride, GLint positionSize, std::size_t positionOffset, std::size_t colorOffset,
             std::size_t uvOffset);
    ~GlStream();
    GlStream(const GlStream&) = delete;
    GlStream& operator=(const GlStream&) = delete;

    // Replaces the buffer's contents and leaves the vertex array bound for drawing.
    void upload(const void* vertices, std::size_t bytes);

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
