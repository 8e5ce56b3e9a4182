#include "engine/runtime/Texture2D.h"

#include <png.h>

#include <new>
#include <vector>

#include "core/Debug.h"
#include "core/Serializer.h"
#include "engine/runtime/Draw.h"
#include "platform/DdsGlFormat.h"
#include "platform/DdsTexture.h"
#include "platform/FileBytes.h"
#include "platform/Gl.h"

namespace OrvelEngine
{
Texture2D::Texture2D(const String& path) : path(path)
{
    const bool image = path.EndsWith(".dds") || path.EndsWith(".png");
    // Without a context the OpenGL calls beyond 1.1 have no entry points to call.
    if (image && !Platform::GlContext::Exists())
    {
        Debug::LogError("No OpenGL context to make the texture " + path);
        return;
    }
    // The upload binds the new texture, and the batched meshes must go out under the binding they saw.
    Draw::Flush();
    if (path.EndsWith(".dds"))
        UploadDds();
    else if (path.EndsWith(".png"))
        UploadPng();
}

Texture2D::~Texture2D()
{
    // Once the context has gone, its textures went with it.
    if (texture != 0 && Platform::GlContext::Exists())
    {
        Draw::Flush(); // meshes of this texture may still wait in the batch
        glDeleteTextures(1, &texture);
    }
    FreeImageRGBA(pixels);
}

String Texture2D::GetName() const
{
    return NameFromPath(path);
}

namespace
{
// The texture's filters, levels and swizzles, on the texture bound to target.
void SetParameters(GLenum target, GLsizei levels, const Platform::DdsGlFormat& format)
{
    glTexParameterf(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_R, format.swizzles[0]);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_G, format.swizzles[1]);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_B, format.swizzles[2]);
    glTexParameteri(target, GL_TEXTURE_SWIZZLE_A, format.swizzles[3]);
}

// Every level of a block-compressed flat texture as OpenGL itself decodes it: uploaded into a scratch
// texture and read back as RGBA, 4 bytes a pixel.
std::vector<std::vector<unsigned char>> DecodedLevels(const Platform::DdsTexture& dds,
                                                      const Platform::DdsGlFormat& format)
{
    const GLsizei levels = GLsizei(dds.Levels());
    const Platform::DdsExtent base = dds.Extent(0);
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, scratch);
    glTexStorage2D(GL_TEXTURE_2D, levels, format.internalFormat, GLsizei(base.width), GLsizei(base.height));
    std::vector<std::vector<unsigned char>> decoded(dds.Levels());
    for (size_t level = 0; level < dds.Levels(); ++level)
    {
        const Platform::DdsExtent extent = dds.Extent(level);
        glCompressedTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, GLsizei(extent.width), GLsizei(extent.height),
                                  format.internalFormat, GLsizei(dds.Size(level)), dds.Data(0, 0, level));
        decoded[level].resize(size_t(extent.width) * extent.height * 4);
        // Rows of 4-byte pixels always meet the default pack alignment.
        glGetTexImage(GL_TEXTURE_2D, GLint(level), GL_RGBA, GL_UNSIGNED_BYTE, decoded[level].data());
    }
    glDeleteTextures(1, &scratch);
    return decoded;
}
} // namespace

// Every level of every layer and face into immutable storage. Nothing of the file is kept, so a
// ".dds" texture reports no size. The mips are stored although the minifying filter is plain
// GL_LINEAR and never samples them.
//
// A flat texture of compressed blocks (DXT1, DXT3, DXT5) is stored decoded, as RGBA8 holding exactly
// the texels OpenGL decodes from the blocks: a software renderer (Mesa's llvmpipe, which the game
// meets under Xvfb and on machines without a graphics driver) otherwise decodes the blocks again at
// every sample, which made it spend most of a frame on the level's tiles. What is drawn is the same
// to the byte; the texture takes four times the memory of its blocks.
void Texture2D::UploadDds()
{
    const Platform::DdsTexture dds = Platform::DdsTexture::Load(path);
    if (dds.Empty())
        return;
    const Platform::DdsGlFormat format = Platform::TranslateFormat(dds.Format());
    const GLenum target = Platform::TranslateTarget(dds.Target());
    const GLsizei levels = GLsizei(dds.Levels());
    const Platform::DdsExtent base = dds.Extent(0);
    const bool compressed = dds.IsCompressed();

    if (compressed && target == GL_TEXTURE_2D)
    {
        const std::vector<std::vector<unsigned char>> decoded = DecodedLevels(dds, format);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        SetParameters(GL_TEXTURE_2D, levels, format);
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, GLsizei(base.width), GLsizei(base.height));
        for (size_t level = 0; level < dds.Levels(); ++level)
        {
            const Platform::DdsExtent extent = dds.Extent(level);
            glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, GLsizei(extent.width), GLsizei(extent.height), GL_RGBA,
                            GL_UNSIGNED_BYTE, decoded[level].data());
        }
        return;
    }

    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    SetParameters(target, levels, format);

    // A cube's storage is as high as its faces (GL requires square faces); an array's layers are its
    // third extent.
    switch (target)
    {
    case GL_TEXTURE_2D:
    case GL_TEXTURE_CUBE_MAP:
        glTexStorage2D(target, levels, format.internalFormat, GLsizei(base.width), GLsizei(base.height));
        break;
    case GL_TEXTURE_2D_ARRAY:
        glTexStorage3D(target, levels, format.internalFormat, GLsizei(base.width), GLsizei(base.height),
                       GLsizei(dds.Layers() * dds.Faces()));
        break;
    default:
        return;
    }

    for (size_t layer = 0; layer < dds.Layers(); ++layer)
    {
        for (size_t face = 0; face < dds.Faces(); ++face)
        {
            for (size_t level = 0; level < dds.Levels(); ++level)
            {
                const Platform::DdsExtent extent = dds.Extent(level);
                const GLsizei w = GLsizei(extent.width);
                const GLsizei h = GLsizei(extent.height);
                const GLint l = GLint(level);
                const GLsizei size = GLsizei(dds.Size(level));
                const void* data = dds.Data(layer, face, level);
                if (target == GL_TEXTURE_2D_ARRAY)
                {
                    // Each layer is one slice at its own depth offset.
                    if (compressed)
                        glCompressedTexSubImage3D(target, l, 0, 0, GLint(layer), w, h, 1, format.internalFormat, size,
                                                  data);
                    else
                        glTexSubImage3D(target, l, 0, 0, GLint(layer), w, h, 1, format.externalFormat, format.type,
                                        data);
                    continue;
                }
                const GLenum face2D =
                    target == GL_TEXTURE_CUBE_MAP ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
                if (compressed)
                    glCompressedTexSubImage2D(face2D, l, 0, 0, w, h, format.internalFormat, size, data);
                else
                    glTexSubImage2D(face2D, l, 0, 0, w, h, format.externalFormat, format.type, data);
            }
        }
    }
}

// One RGBA level. A file that does not decode makes no texture, which the cache reports as a failed
// load.
void Texture2D::UploadPng()
{
    LoadImageRGBA(path, pixels, width, height);
    if (pixels == nullptr)
        return;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

namespace
{
// No OpenGL 3.3 implementation takes a larger texture, and the bound keeps a header that claims
// millions of pixels on each side from sizing the buffer.
constexpr png_uint_32 maxPngSide = 16384;

// Decodes a whole PNG file held in memory to 8-bit RGBA through libpng, which checks every chunk
// against the bytes it was given. Returns why it failed, or "" with pixels and size set.
String DecodePng(const std::vector<uint8_t>& file, uint8_t*& pixels, int32_t& width, int32_t& height)
{
    constexpr size_t signatureSize = 8;
    if (file.size() < signatureSize || png_sig_cmp(file.data(), 0, signatureSize) != 0)
        return "not a PNG file";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return image.message;
    if (image.width > maxPngSide || image.height > maxPngSide)
    {
        png_image_free(&image);
        return "the image is larger than " + std::to_string(maxPngSide) + " pixels on a side";
    }
    image.format = PNG_FORMAT_RGBA;
    uint8_t* decoded = new (std::nothrow) uint8_t[PNG_IMAGE_SIZE(image)];
    if (decoded == nullptr)
    {
        png_image_free(&image);
        return "not enough memory for the image";
    }
    if (!png_image_finish_read(&image, nullptr, decoded, 0, nullptr))
    {
        delete[] decoded;
        return image.message;
    }
    pixels = decoded;
    width = int32_t(image.width);
    height = int32_t(image.height);
    return String::Empty;
}
} // namespace

void LoadImageRGBA(const String& path, uint8_t*& pixels, int32_t& width, int32_t& height)
{
    pixels = nullptr;
    width = 0;
    height = 0;
    std::vector<uint8_t> file;
    const String failure = Platform::ReadFileBytes(path, file) ? DecodePng(file, pixels, width, height)
                                                               : String("the file cannot be read");
    if (!failure.empty())
        Debug::LogError("SOIL decoding error in " + path + ": " + failure);
}

void FreeImageRGBA(uint8_t* pixels)
{
    delete[] pixels;
}

namespace
{
const bool textureLoader = Resources::RegisterType<Texture2D>();
// Texture2D fields of scene, prefab and other asset files are read and written by name through the cache.
const bool texture2DFieldsUseTheCache = [] {
    Serializer::SetResourceLoader<Texture2D>(ResourceTraits<Texture2D>::word, &Resources::Load<Texture2D>);
    return true;
}();
}
} // namespace OrvelEngine
