#include "engine/runtime/ShaderProgram.h"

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

// The compiler's or linker's log, at most InfoLogCapacity characters, without its last line feed.
template <class GetLog>
String InfoLog(const GLuint& object, GetLog getLog)
{
    char log[InfoLogCapacity] = {};
    getLog(object, InfoLogCapacity, nullptr, log);
    String text(log);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// A shader that does not compile would leave an unlinked program: like a missing file, it stops
// start-up with its path and the compiler's log.
GLuint CompileShader(const GLenum& kind, const std::string& source, const String& path)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE)
    {
        const String log = InfoLog(shader, glGetShaderInfoLog);
        glDeleteShader(shader);
        Debug::LogAssert("Shader file could not be compiled: " + path + ": " + log);
    }
    return shader;
}
} // namespace

std::uint32_t CompileShaderProgram(const String& vertexPath, const String& fragmentPath)
{
    const String vertexSource = ReadWhole(vertexPath);
    const String fragmentSource = ReadWhole(fragmentPath);

    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, vertexPath);
    GLuint fragment = 0;
    try
    {
        fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, fragmentPath);
    }
    catch (...)
    {
        glDeleteShader(vertex);
        throw;
    }

    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE)
    {
        const String log = InfoLog(program, glGetProgramInfoLog);
        glDeleteProgram(program);
        Debug::LogAssert("Shader files could not be linked: " + vertexPath + " and " + fragmentPath + ": " + log);
    }
    return program;
}
} // namespace OrvelEngine
