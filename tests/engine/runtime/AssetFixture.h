#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debug.h"
#include "engine/runtime/Resources.h"
#include "platform/DdsWriter.h"
#include "platform/Gl.h"
#include "platform/Win32Window.h"
#include "tests/TestSupport.h"

namespace AssetTests
{
using Bytes = std::vector<uint8_t>;

// The log and the resources service over a fresh working folder that holds an empty "assets"
// folder, which is the resources folder. The folder and the working directory are restored after.
class AssetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousDirectory = std::filesystem::current_path();
        char pattern[] = "/tmp/km-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        std::filesystem::current_path(root);
        std::filesystem::create_directories("assets");
        OrvelEngine::Debug::Instantiate();
        OrvelEngine::Resources::Instantiate();
        OrvelEngine::Resources::SetResourcesFolder("assets");
        TakeLog();
    }

    void TearDown() override
    {
        // Assets go while the context still exists, as at shut-down.
        OrvelEngine::Resources::Destroy();
        glWindow.Close();
        OrvelEngine::Debug::Destroy();
        std::filesystem::current_path(previousDirectory);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A real window and current context (the test runner provides an X display); false without one.
    bool OpenContext() { return glWindow.Open(); }

    // Destroys the context (and the window) before the test ends, as the front end's shut-down does.
    void CloseContext() { glWindow.Close(); }

    // The log so far, emptied.
    static String TakeLog() { return TestSupport::TakeLog(); }

    static void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
    {
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    static void WriteText(const std::filesystem::path& path, const std::string& text)
    {
        WriteFile(path, Bytes(text.begin(), text.end()));
    }

    static void WriteDds(const std::filesystem::path& path, const Platform::DdsWriter::Image& image,
                         Platform::DdsFormat format = Platform::DdsFormat::RGBA8, bool mips = false)
    {
        WriteFile(path, Platform::DdsWriter::Encode(image, format, mips));
    }

    // Every pixel of one colour.
    static Platform::DdsWriter::Image Solid(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b,
                                            uint8_t a = 255)
    {
        Platform::DdsWriter::Image image;
        image.width = width;
        image.height = height;
        for (uint32_t i = 0; i < width * height; ++i)
            image.pixels.insert(image.pixels.end(), {r, g, b, a});
        return image;
    }

    // Every pixel different, so a swapped channel or row shows.
    static Platform::DdsWriter::Image Gradient(uint32_t width, uint32_t height)
    {
        Platform::DdsWriter::Image image;
        image.width = width;
        image.height = height;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                image.pixels.insert(image.pixels.end(),
                                    {uint8_t(x * 17), uint8_t(y * 29), uint8_t(250 - x), uint8_t(120 + y)});
        return image;
    }

    std::filesystem::path root; // the working folder during the test

private:
    std::filesystem::path previousDirectory;
    TestSupport::GlWindow glWindow;
};

// AssetFixture with a current OpenGL context; skipped without a display.
class GlAssetFixture : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        if (!OpenContext())
            GTEST_SKIP() << "no X display with an OpenGL context";
    }
};

// The RGBA bytes of level 0 of the texture bound to target (a cube face for cubes).
inline Bytes ReadTexture(GLenum target, GLint level = 0)
{
    GLint width = 0;
    GLint height = 0;
    GLint depth = 1;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
    if (target == GL_TEXTURE_2D_ARRAY)
        glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &depth);
    Bytes pixels(size_t(width) * size_t(height) * size_t(depth) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
} // namespace AssetTests
