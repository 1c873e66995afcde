/*
 * Builds one GL program from a vertex and a fragment source and owns it until the destructor
 * deletes it. The constructor sends both sources through Compile and links the results; a failure
 * in either step leaves the program id at 0 and the driver's message in the engine log. GL is
 * called from construction to destruction, so both need a current context.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/core/EngineLog.h"

#include <cassert>
#include <vector>

namespace floorbound {

namespace {

// The length GL reports includes the terminating zero. An object without a log reports 0, so the
// buffer keeps at least one zeroed char and the result is an empty string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        EngineLog::Write(LogLevel::error, "the " + name +
                                              (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                              " shader does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            EngineLog::Write(LogLevel::error,
                             "the " + name + " shaders do not link: " + InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps a shader marked for deletion while it is attached to a program, and ignores the id
    // 0 a failed compile returns.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    assert(program != 0 && "a shader of the renderer does not build (see the log)");
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program);
}

} // namespace floorbound
