#pragma once
// A linked OpenGL shader program. Sources are written in the subset GLSL 3.30 and GLSL ES 3.00 share and get
// the version line of the context they run on. Needs a current OpenGL context.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    // Compiles and links; throws std::runtime_error with the program's name and the driver's log on failure.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Makes this the program the next draws use.
    void use() const { glUseProgram(program_); }
    // A uniform's location; -1 (which OpenGL ignores) for one the driver optimised away.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
