#pragma once
#include <cstdint>

#include "core/String.h"

namespace OrvelEngine
{
// Builds a GLSL program from a vertex and a fragment shader file and returns its name. Each failure
// is a fatal assertion that stops start-up: a file that cannot be read ("Shader file could not be
// read: <path>"), one that does not compile ("Shader file could not be compiled: <path>: <the
// compiler's log>") and a pair that does not link ("Shader files could not be linked: <vertex path>
// and <fragment path>: <the linker's log>"). Needs a current OpenGL context.
std::uint32_t CompileShaderProgram(const String& vertexPath, const String& fragmentPath);
} // namespace OrvelEngine
