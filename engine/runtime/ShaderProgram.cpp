#include "engine/runtime/ShaderProgram.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Gl.h"

namespace OrvelEngine
{
namespace
{
constexpr GLsizei InfoLogCapacity = 512; // characters of a compile or link log that are reported

std::string ReadWhole(const String& path)
{
    std::ifstream file;
    file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    file.open(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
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
    std::string vertexSource;
    std::string fragmentSource;
    try
    {
        vertexSource = ReadWhole(vertexPath);
        fragmentSource = ReadWhole(fragmentPath);
    }
    catch (const std::ios_base::failure&)
    {
        vertexSource.clear();
        fragmentSource.clear();
        std::cout << "Error: Shader file could not be read. " << std::endl;
    }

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
