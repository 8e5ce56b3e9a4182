#include "engine/runtime/FontData.h"

#include "platform/Gl.h"

namespace OrvelEngine::UI
{
FontData::FontData(const int32_t& size) : size(size), sizeAsFloat(float(size))
{
}

FontData::~FontData()
{
    if (Platform::GlContext::Exists())
        glDeleteTextures(CodeCount, textures);
}
} // namespace OrvelEngine::UI
