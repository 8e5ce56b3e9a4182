#include "engine/runtime/FontData.h"

#include "engine/runtime/Draw.h"
#include "platform/Gl.h"

namespace OrvelEngine::UI
{
FontData::FontData(const int32_t& size) : size(size), sizeAsFloat(float(size))
{
}

FontData::~FontData()
{
    if (Platform::GlContext::Exists())
    {
        Draw::Flush(); // glyphs of this set may still wait in the batch
        glDeleteTextures(CodeCount, textures);
    }
}
} // namespace OrvelEngine::UI
