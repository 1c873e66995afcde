#pragma once

#include <epoxy/gl.h>

#include <string>

namespace floorbound {

// A linked vertex and fragment shader pair. A shader that does not compile is a bug of ours: it is
// asserted in development builds and logged with the driver's message; the program then draws nothing.
class ShaderProgram {
public:
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool IsValid() const { return program != 0; }
    void Use() const { glUseProgram(program); }
    // -1 for a uniform the program does not use (setting it then does nothing).
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }

private:
    GLuint program = 0;
};

} // namespace floorbound
