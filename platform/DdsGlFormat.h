#pragma once
#include <cstdint>

#include "platform/DdsTexture.h"

namespace Platform
{

// How a DdsTexture is handed to OpenGL 3.3: the storage format, the format and type of uncompressed
// uploads, and the four texture swizzles. Values are GL enums, kept as plain integers so that this
// header does not decide which GL header its includer uses.
struct DdsGlFormat
{
    uint32_t internalFormat; // for glTexStorage*D and glCompressedTexSubImage*D
    uint32_t externalFormat; // for glTexSubImage*D; 0 for compressed formats, which need none
    uint32_t type;           // for glTexSubImage*D; 0 for compressed formats
    int32_t swizzles[4];     // GL_TEXTURE_SWIZZLE_R, _G, _B, _A values
};

// The GL translation of a format; all zeros for DdsFormat::Undefined.
DdsGlFormat TranslateFormat(DdsFormat format);
// The GL target a texture is bound and stored to; 0 for DdsTarget::Undefined.
uint32_t TranslateTarget(DdsTarget target);

} // namespace Platform
