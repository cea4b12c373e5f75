/*
 * Compiles a vertex and a fragment source, links them into a GL program and manages the lifetime
 * of the resulting name. The build hands the name to an object that deletes it on destruction or
 * when another program is moved in. Each failing step reads the driver's log before it deletes the
 * GL object the log belongs to, and frees what the earlier steps made.
 */
#include "platform/graphics/gl_program.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log; the one
    // zeroed char kept at least makes the result an empty string then.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text.data();
}

Outcome<GLuint> compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = shaderLog(shader);
        glDeleteShader(shader);
        return Outcome<GLuint>::failure(
            std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

Outcome<GlProgram> GlProgram::build(const char* vertexSource, const char* fragmentSource) {
    auto vertex = compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex)
        return Outcome<GlProgram>::failure(vertex.error());
    auto fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        glDeleteShader(vertex.value());
        return Outcome<GlProgram>::failure(fragment.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    glLinkProgram(program);
    // An attached shader is only marked for deletion, and GL frees it together with the program,
    // so neither path below has to clean up the stages.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = programLog(program);
        glDeleteProgram(program);
        return Outcome<GlProgram>::failure("shader program does not link: " + log);
    }
    return GlProgram(program);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Moving an object onto itself would otherwise delete the program and then keep its dead name.
    if (this != &other) {
        if (name_ != 0)
            glDeleteProgram(name_);
        // Leaves 0 in the source, so that its destructor does not delete the program a second
        // time.
        name_ = std::exchange(other.name_, 0);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (name_ != 0)
        glDeleteProgram(name_);
}

}  // namespace engine
