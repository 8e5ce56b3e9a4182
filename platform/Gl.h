#pragma once

// What code that draws includes: the OpenGL entry points (GLEW's, which must come before any other
// OpenGL header) and GlContext, whose Exists says whether OpenGL calls may still be made.

#include <GL/glew.h>

#include "platform/GlContext.h"
