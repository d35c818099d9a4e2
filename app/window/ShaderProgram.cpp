/*
 * Compiles two shader stages, links them and keeps only the program. Each failing step copies GL's
 * log into `error` and releases what was made so far, so a failed build leaves no shader behind. A
 * GL context must be current for building and for destruction.
 */
#include <app/window/ShaderProgram.h>

#include <vector>

namespace app::window {

namespace {

// Returns 0 on failure, which GL never uses as a shader name.
GLuint compile(GLenum kind, const std::string& header, const char* body, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* parts[] = {header.c_str(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length is 0 when there is no log; one zeroed char still makes a valid empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (m_program) glDeleteProgram(m_program);
}

bool ShaderProgram::build(const std::string& header, const char* vertex, const char* fragment,
                          std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, header, vertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(m_program, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(m_program, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(m_program);
        // Keeps the destructor from deleting the program again.
        m_program = 0;
        return false;
    }
    return true;
}

} // namespace app::window
