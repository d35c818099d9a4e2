#pragma once
// A linked GL program made from one vertex and one fragment source. The sources are written
// in the common part of GLSL 3.30 and GLSL ES 3.00; the context's version header is put in
// front, so the same text serves desktop GL and a browser or phone build.

#include <epoxy/gl.h>

#include <string>

namespace app::window {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False, with `error` holding the compiler's log, when it does not build.
    bool build(const std::string& header, const char* vertex, const char* fragment,
               std::string& error);

    GLuint id() const { return m_program; }
    GLint uniform(const char* name) const { return glGetUniformLocation(m_program, name); }
    void use() const { glUseProgram(m_program); }

private:
    GLuint m_program = 0;
};

} // namespace app::window
