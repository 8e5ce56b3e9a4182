#pragma once
#include <cstdint>

#include "core/String.h"

namespace OrvelEngine
{
// Builds a GLSL program from a vertex and a fragment shader file and returns its name. A file that
// cannot be read is a fatal assertion naming it ("Shader file could not be read: <path>"), which stops
// start-up. Drawing goes through the fixed-function pipeline, so a shader that does not compile or a
// program that does not link is only reported on the standard output, and a program name is returned
// all the same. Needs a current OpenGL context.
std::uint32_t CompileShaderProgram(const String& vertexPath, const String& fragmentPath);
} // namespace OrvelEngine
