#include "platform/DdsGlFormat.h"

#include <GL/glew.h>

namespace Platform
{

namespace
{
constexpr int32_t IdentitySwizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};

DdsGlFormat Make(uint32_t internalFormat, uint32_t externalFormat, uint32_t type)
{
    DdsGlFormat gl{internalFormat, externalFormat, type, {}};
    for (int i = 0; i < 4; ++i)
        gl.swizzles[i] = IdentitySwizzle[i];
    return gl;
}
} // namespace

DdsGlFormat TranslateFormat(DdsFormat format)
{
    // Both byte orders are stored as RGBA8; GL reorders BGRA itself during the upload, so every
    // format reads its channels straight and the swizzles stay the identity.
    switch (format)
    {
    case DdsFormat::RGBA8: return Make(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    case DdsFormat::BGRA8: return Make(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    // DXT1 blocks may mark pixels transparent, so the variant with alpha keeps that.
    case DdsFormat::DXT1: return Make(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0);
    case DdsFormat::DXT3: return Make(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0);
    case DdsFormat::DXT5: return Make(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0);
    default: return DdsGlFormat{0, 0, 0, {0, 0, 0, 0}};
    }
}

uint32_t TranslateTarget(DdsTarget target)
{
    switch (target)
    {
    case DdsTarget::Texture2D: return GL_TEXTURE_2D;
    case DdsTarget::Texture2DArray: return GL_TEXTURE_2D_ARRAY;
    case DdsTarget::TextureCube: return GL_TEXTURE_CUBE_MAP;
    default: return 0;
    }
}

} // namespace Platform
