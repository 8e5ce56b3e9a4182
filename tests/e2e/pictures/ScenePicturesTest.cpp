// The pictures of the shipped scenes, compared byte for byte with the references made by the drawing
// code as it stood when they were taken.
//
// Each scene runs in a process of its own (a fork of this test, so no state of one scene reaches the
// next) on the fixture's own Xvfb display: the real front end, the real window and OpenGL context and
// the game loop's own frames, on a clock the test drives (it stands still within a frame and moves
// 1/60 s between frames), with the same scripted input every run. After the last frame the picture is
// read back from the window (glReadPixels of the back buffer, just before the swap) and reduced to a 64-bit hash
// (FNV-1a over the width, the height and the RGBA bytes), which must equal the scene's line in
// tests/e2e/pictures/references.txt.
//
// A scene whose picture differs, or whose reference is being rewritten, leaves a quarter-size PNG of
// what it drew in build/pictures/<scene>.png for looking at; a failure prints the hash.
//
// Regenerating references (ONLY when a scene's DATA changed on purpose, never to make a code change
// pass; say so in the commit message):
//
//     scripts/update-pictures level1 twinsouls    # the named scenes only
//     scripts/update-pictures                     # every scene
//
// which builds this test and runs it with KM_UPDATE_PICTURES set to the scene names (comma-separated,
// or "all"): the named scenes' lines are rewritten with what they draw now, the other lines stay.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include <stb_image_write.h>

#include "editor/core/EditorSystem.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Win32.h"
#include "game/scripts/GameScriptFactory.h"
#include "platform/Gl.h"
#include "platform/Win32MessagePump.h"
#include "platform/Win32VirtualKey.h"
#include "tests/e2e/EndToEndFixture.h"

namespace e2e
{
namespace
{
constexpr int FrameCount = 90;
constexpr float FrameMilliseconds = 1000.0f / 60.0f;

float fakeNow = 0.0f; // the child's clock, in milliseconds
float FakeNow()
{
    return fakeNow;
}

fs::path ReferencesPath()
{
    return fs::path(KM_SOURCE_DIR) / "tests/e2e/pictures/references.txt";
}

// scene name -> "WIDTHxHEIGHT HASH"
std::map<std::string, std::string> ReadReferences()
{
    std::map<std::string, std::string> references;
    for (const std::string& line : Lines(ReferencesPath()))
    {
        const size_t space = line.find(' ');
        if (!line.empty() && line[0] != '#' && space != std::string::npos)
            references[line.substr(0, space)] = line.substr(space + 1);
    }
    return references;
}

void WriteReferences(const std::map<std::string, std::string>& references)
{
    std::ofstream file(ReferencesPath());
    file << "# Picture hashes of the shipped scenes (see ScenePicturesTest.cpp); regenerate a scene's line\n"
            "# with scripts/update-pictures <scene> only when that scene's data changed.\n";
    for (const auto& [scene, picture] : references)
        file << scene << ' ' << picture << '\n';
}

// True when KM_UPDATE_PICTURES names the scene or is "all".
bool Updating(const std::string& scene)
{
    const char* names = std::getenv("KM_UPDATE_PICTURES");
    if (names == nullptr)
        return false;
    std::istringstream list(names);
    for (std::string name; std::getline(list, name, ',');)
        if (name == "all" || name == scene)
            return true;
    return false;
}

uint64_t Fnv1a(const std::vector<unsigned char>& bytes, uint64_t hash = 14695981039346656037ull)
{
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

void Post(Platform::UINT message, Platform::WPARAM wParam = 0, Platform::LPARAM lParam = 0)
{
    Platform::PostMessage(OrvelEngine::Plugins::Win32::GetHWND(), message, wParam, lParam);
}

// The scripted input of frame, posted before it runs. Every scene gets the pointer at a fixed place;
// a level also gets Space pressed every fourth frame for a while (it moves the opening dialogue on,
// and dashes once there is none), then god mode, walking to the upper right and firing.
void ScriptInput(int frame, bool level)
{
    using namespace Platform;
    const LPARAM aim = MakeLParam(900, 260);
    if (frame == 0)
        Post(WM_MOUSEMOVE, 0, aim);
    if (!level)
        return;
    if (frame < 40 && frame % 4 == 2)
        Post(WM_KEYDOWN, VK_SPACE);
    if (frame < 40 && frame % 4 == 3)
        Post(WM_KEYUP, VK_SPACE);
    if (frame == 42)
        Post(WM_KEYDOWN, '0');
    if (frame == 43)
        Post(WM_KEYUP, '0');
    if (frame == 46)
    {
        Post(WM_KEYDOWN, 'D');
        Post(WM_KEYDOWN, 'W');
    }
    if (frame == 50)
        Post(WM_LBUTTONDOWN, 0, aim);
}

// The picture of the last frame, read from the back buffer before the swap: width, height, then the
// RGBA rows, bottom row first.
struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<unsigned char> pixels;
};
Picture lastPicture;
bool lastFrame = false;

void ReadBack()
{
    if (!lastFrame)
        return;
    lastPicture.width = uint32_t(OrvelEngine::Screen::GetWidth());
    lastPicture.height = uint32_t(OrvelEngine::Screen::GetHeight());
    lastPicture.pixels.assign(size_t(lastPicture.width) * lastPicture.height * 4, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(lastPicture.width), GLsizei(lastPicture.height), GL_RGBA, GL_UNSIGNED_BYTE,
                 lastPicture.pixels.data());
}

// The child: runs the scene for FrameCount frames and writes the last one's picture to picturePath as
// width and height (two 32-bit numbers) and the pixels. Never returns.
[[noreturn]] void RenderScene(const std::string& scene, const fs::path& picturePath)
{
    using OrvelEngine::FrontEnd;
    int status = 1;
    try
    {
        OrvelEngine::Clock::SetSource(&FakeNow);
        FrontEnd::Instantiate();
        FrontEnd::RegisterScriptNames(GameScriptFactory::Names(), GameScriptFactory::NameCount);
        FrontEnd::editorService = OrvelEditor::EditorSystem::Service();
        FrontEnd::Initialize(&CreateGameScript, "assets/orvelengine.config");
        OrvelEngine::GameLoop::beforeSwap = &ReadBack;
        const bool level = scene == "level1" || scene == "twinsouls" || scene == "apollyon";
        for (int frame = 0; frame < FrameCount; ++frame)
        {
            ScriptInput(frame, level);
            lastFrame = frame == FrameCount - 1;
            OrvelEngine::GameLoop::Frame();
            fakeNow += FrameMilliseconds;
        }
        std::ofstream file(picturePath, std::ios::binary);
        const uint32_t size[2] = {lastPicture.width, lastPicture.height};
        file.write(reinterpret_cast<const char*>(size), sizeof size);
        file.write(reinterpret_cast<const char*>(lastPicture.pixels.data()), std::streamsize(lastPicture.pixels.size()));
        status = file.good() && glGetError() == GL_NO_ERROR ? 0 : 2;
    }
    catch (...)
    {
        status = 3;
    }
    std::fflush(stdout);
    _exit(status);
}

// A quarter-size copy (every fourth pixel of every fourth row), top row first, as a PNG.
void WriteLookingCopy(const fs::path& path, uint32_t width, uint32_t height, const std::vector<unsigned char>& pixels)
{
    const uint32_t w = width / 4, h = height / 4;
    std::vector<unsigned char> small(size_t(w) * h * 4);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            std::memcpy(&small[(size_t(y) * w + x) * 4], &pixels[(size_t(height - 1 - y * 4) * width + x * 4) * 4], 4);
    fs::create_directories(path.parent_path());
    stbi_write_png(path.c_str(), int(w), int(h), 4, small.data(), int(w) * 4);
}

class ScenePictures : public EndToEndTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(ScenePictures, DrawTheirReferencePicture)
{
    const std::string scene = GetParam();
    SetInitialScene("scenes/" + scene);
    // The real pointer sits outside the window, so only the scripted input moves it.
    ASSERT_EQ(std::system(OnDisplay("xdotool mousemove 1279 1023").c_str()), 0);
    const fs::path picturePath = root / "picture.bin";

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        if (chdir(root.c_str()) != 0)
            _exit(126);
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        RenderScene(scene, picturePath);
    }
    child = pid;
    ASSERT_TRUE(WaitForExit(std::chrono::seconds(240))) << scene << " did not finish its frames";
    ASSERT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0)
        << scene << " ended with status " << exitStatus << "; its output:\n"
        << Capture("cat " + (root / "stdout.txt").string());
    EXPECT_EQ(Complaints(), std::vector<std::string>());

    std::ifstream file(picturePath, std::ios::binary);
    uint32_t size[2] = {0, 0};
    file.read(reinterpret_cast<char*>(size), sizeof size);
    std::vector<unsigned char> pixels(size_t(size[0]) * size[1] * 4);
    file.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
    ASSERT_TRUE(file.good() && size[0] > 0 && size[1] > 0);

    std::vector<unsigned char> header(8);
    std::memcpy(header.data(), size, 8);
    char text[64];
    std::snprintf(text, sizeof text, "%ux%u %016llx", size[0], size[1],
                  static_cast<unsigned long long>(Fnv1a(pixels, Fnv1a(header))));
    const std::string picture = text;

    std::map<std::string, std::string> references = ReadReferences();
    const auto reference = references.find(scene);
    const bool same = reference != references.end() && reference->second == picture;
    const bool updating = Updating(scene);
    if (!same || updating)
        WriteLookingCopy(ProgramPath().parent_path() / "pictures" / (scene + ".png"), size[0], size[1], pixels);
    if (updating)
    {
        references[scene] = picture;
        WriteReferences(references);
        return;
    }
    ASSERT_NE(reference, references.end()) << scene << " has no reference: scripts/update-pictures " << scene;
    EXPECT_EQ(reference->second, picture) << scene << " draws another picture; see build/pictures/" << scene
                                          << ".png";
}

std::vector<std::string> ShippedScenes()
{
    std::vector<std::string> scenes;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KM_SOURCE_DIR) / "assets/scenes"))
        if (entry.path().extension() == ".scene")
            scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ScenePictures, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
} // namespace e2e
