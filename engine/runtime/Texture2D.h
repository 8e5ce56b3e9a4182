#pragma once
#include <cstdint>

#include "core/String.h"
#include "engine/runtime/IResource.h"
#include "engine/runtime/Resources.h"

namespace OrvelEngine
{
// An image file turned into an OpenGL texture. ".dds" files keep every mip level, layer and face and
// their compressed formats; ".png" files are decoded to RGBA and uploaded as one level. The extension
// test is case-sensitive: any other path, ".DDS" included, makes no texture (name 0), and so does a
// ".dds" file the reader rejects or a ".png" that does not decode; the cache reports each as
// "unexpected".
//
// The constructor leaves its texture bound. Not copyable: the object owns its GL name and pixels.
class Texture2D : public IResource
{
public:
    explicit Texture2D(const String& path);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // The path without its last extension; the folder part stays, unlike a sprite's name.
    String GetName() const override;

    uint8_t* pixels = nullptr; // a ".png" file's RGBA pixels, rows top first, owned; null for ".dds"
                               // and after a failed decode
    int32_t width = 0;         // pixels; only ".png" textures report a size, else 0
    int32_t height = 0;        // pixels; as width
    uint32_t texture = 0;      // the GL texture name; 0 when none could be made
    String path;               // as given to the constructor

private:
    void UploadDds();
    void UploadPng();
};

// Decodes a PNG file (its signature checked first: no other format is decoded, whatever the name) to
// 4 bytes a pixel (R, G, B, A), rows top first. On failure logs "SOIL decoding error in <path>:
// <reason>" and gives null pixels and a 0 by 0 size. The pixels are freed with FreeImageRGBA.
void LoadImageRGBA(const String& path, uint8_t*& pixels, int32_t& width, int32_t& height);
void FreeImageRGBA(uint8_t* pixels);

template <>
struct ResourceTraits<Texture2D> : PlainResourceTraits<Texture2D>
{
    static constexpr const char* tag = "t2";
    static constexpr const char* extension = "dds";
    static constexpr const char* word = "Texture2D";
    static bool IsUsable(const Texture2D& texture) { return texture.texture != 0; }
};
} // namespace OrvelEngine
