#include "engine/runtime/ShaderProgram.h"

#include <iostream>
#include <string>

#include "core/Debug.h"
#include "core/File.h"
#include "platform/Gl.h"

namespace OrvelEngine
{
namespace
{
constexpr GLsizei InfoLogCapacity = 512; // characters of a compile or link log that are reported

// Nothing can be drawn without the shipped shaders, so a file that cannot be read stops start-up
// with its path.
String ReadWhole(const String& path)
{
    String text;
    if (!File::TryReadAllText(path, text))
        Debug::LogAssert("Shader file could not be read: " + path);
    return text;
}

GLuint CompileShader(const GLenum& kind, const std::string& source, const char* failure)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE)
    {
        char log[InfoLogCapacity] = {};
        glGetShaderInfoLog(shader, InfoLogCapacity, nullptr, log);
        std::cout << failure << std::endl << log << std::endl;
    }
    return shader;
}
} // namespace

std::uint32_t CompileShaderProgram(const String& vertexPath, const String& fragmentPath)
{
    const String vertexSource = ReadWhole(vertexPath);
    const String fragmentSource = ReadWhole(fragmentPath);

    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, "Error: Vertex shader compilation failed. ");
    const GLuint fragment =
        CompileShader(GL_FRAGMENT_SHADER, fragmentSource, "Error: Fragment shader compilation failed. ");

    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE)
    {
        char log[InfoLogCapacity] = {};
        glGetProgramInfoLog(program, InfoLogCapacity, nullptr, log);
        std::cout << "Error: Shader linking failed. " << std::endl << log << std::endl;
    }

    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}
} // namespace OrvelEngine
