/*
 * Turns two GLSL source strings into one linked program, or throws. The constructor compiles the
 * vertex stage, then the fragment stage, links both and keeps only the program's name, which the
 * destructor deletes. A throwing constructor never reaches its destructor, so each failure path
 * deletes by hand what was created before it.
 */
#include "engine/render/GlProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// GLSL wants the version directive ahead of everything else, so the bodies must not carry their
// own. ES fragment shaders have no default float precision, hence the extra line there.
std::string versionLine() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed byte
    // then yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = versionLine() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log belongs to the shader object, so it is copied out before the delete.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw std::runtime_error("the " + std::string(name) + " shaders do not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

}  // namespace engine
