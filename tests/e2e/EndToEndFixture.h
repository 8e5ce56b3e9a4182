// The end-to-end fixture: starts the real program the way a player does, from a working folder that
// holds a copy of the shipped assets, lets it run frames in a window on an X display of its own,
// presses keys and clicks from outside the process and checks what it said and what it drew.
//
// The display is the fixture's own Xvfb server: on a shared one, other tests' windows can hold the
// keyboard focus, and the chord would go to them.

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/File.h"
#include "core/Json.h"

namespace e2e
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program is built at the top of the build folder; this test binary one folder below it.
inline fs::path ProgramPath()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "kelvorn-movra";
}

// The standard output of a shell command, without its trailing line end.
inline std::string Capture(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

inline std::vector<std::string> Lines(const fs::path& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A temporary working folder with a copy of assets/, the configuration set to show the console, a
// home folder of its own for the records, and a display of its own.
class EndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is missing: run scripts/setup";
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is missing: run scripts/setup";
        StartDisplay();
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        program = ProgramPath();
        ASSERT_TRUE(fs::exists(program)) << program << " is not built";

        char pattern[] = "/tmp/km-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        fs::copy(fs::path(KM_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
        fs::create_directories(root / "home");

        const String configPath = (root / "assets" / "orvelengine.config").string();
        String text;
        ASSERT_TRUE(File::TryReadAllText(configPath, text));
        rapidjson::Document config = JsonParse(text);
        JsonObjectSetBool(config, "showConsole", true);
        ASSERT_TRUE(File::TryWriteAllText(configPath, JsonToString(config)));
    }

    // Starts the program on another first scene.
    void SetInitialScene(const std::string& scene)
    {
        const String configPath = (root / "assets" / "orvelengine.config").string();
        String text;
        ASSERT_TRUE(File::TryReadAllText(configPath, text));
        rapidjson::Document config = JsonParse(text);
        JsonObjectSetString(config, "initialScene", scene);
        ASSERT_TRUE(File::TryWriteAllText(configPath, JsonToString(config)));
    }

    // Ends the running program at once.
    void Stop()
    {
        if (child > 0)
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            child = 0;
        }
    }

    // The number of distinct colours in a grid of samples of the window's picture; 0 when it
    // cannot be read. A blank or single-coloured window gives 1.
    size_t DistinctColours(const std::string& window)
    {
        const fs::path shot = root / "shot.xwd";
        if (std::system(OnDisplay("xwd -silent -id " + window + " > " + shot.string() + " 2>/dev/null").c_str()) != 0)
            return 0;
        std::ifstream file(shot, std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto field = [&bytes](size_t index) -> uint32_t {
            const size_t at = index * 4;
            return at + 4 <= bytes.size() ? uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                                uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3])
                                          : 0;
        };
        // The X window dump's header: its size, then the width, height, bits per pixel, bytes per row
        // and the number of colour-map entries (12 bytes each) before the pixels.
        const uint32_t headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                       bytesPerLine = field(12), colourCount = field(19);
        if (bitsPerPixel != 32 || width == 0 || height == 0)
            return 0;
        const size_t start = size_t(headerSize) + size_t(colourCount) * 12;
        std::set<uint32_t> colours;
        for (uint32_t y = 0; y < height; y += 8)
            for (uint32_t x = 0; x < width; x += 8)
            {
                const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * 4;
                if (at + 3 <= bytes.size())
                    colours.insert(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16);
            }
        return colours.size();
    }

    // Output lines that report a fault.
    std::vector<std::string> Complaints()
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines(root / "stdout.txt"))
            if (line.find("WARNING") != std::string::npos || line.find("ERROR") != std::string::npos)
                found.push_back(line);
        return found;
    }

    // Clicks at (x, y) of the 1280 by 720 window as a hand does: the pointer arrives, the button goes
    // down and comes up a few frames apart, so the interface sees the hover, the press and the release.
    void Click(const std::string& window, int x, int y)
    {
        const std::string command = "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                                    std::to_string(y) + " sleep 0.1 mousedown 1 sleep 0.1 mouseup 1";
        std::system(OnDisplay(command).c_str());
    }

    // Clicks at (x, y) until the program writes line, within the limit.
    bool ClickUntil(const std::string& window, int x, int y, const std::string& line, std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end && Running())
        {
            Click(window, x, y);
            if (WaitForOutput(line, std::chrono::seconds(1)))
                return true;
        }
        return false;
    }

    void TearDown() override
    {
        if (child > 0)
        {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (server > 0)
        {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        std::error_code ignored;
        if (!root.empty())
            fs::remove_all(root, ignored);
    }

    // An Xvfb server on a free display; display is ":<number>" once it accepts clients.
    void StartDisplay()
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        server = fork();
        ASSERT_GE(server, 0);
        if (server == 0)
        {
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        char c = 0;
        while (read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        if (!number.empty())
            display = ":" + number;
    }

    // A shell command run against the test's display.
    std::string OnDisplay(const std::string& command) const { return "DISPLAY=" + display + " " + command; }

    // Runs the program in the working folder with HOME there, its output going to two files.
    void Start()
    {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            if (chdir(root.c_str()) != 0)
                _exit(126);
            setenv("HOME", (root / "home").c_str(), 1);
            setenv("DISPLAY", display.c_str(), 1);
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The id of the program's window once it is there; empty when the program ends or time runs out.
    std::string WaitForWindow(std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end && Running())
        {
            const std::string id =
                Capture(OnDisplay("xdotool search --name 'Kelvorn Movra' 2>/dev/null | head -n 1"));
            if (!id.empty())
                return id;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::string();
    }

    // True once the program has written line to its output, while it still runs and within the limit.
    bool WaitForOutput(const std::string& line, std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end && Running())
        {
            for (const std::string& written : Lines(root / "stdout.txt"))
                if (written == line)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    bool Running()
    {
        if (child <= 0)
            return false;
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == 0)
            return true;
        exitStatus = status;
        child = 0;
        return false;
    }

    // True when the program ended within the limit; exitStatus then holds its wait status.
    bool WaitForExit(std::chrono::seconds limit)
    {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end)
        {
            if (!Running())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    pid_t server = 0;    // the Xvfb server; 0 when none runs
    std::string display; // its display name; empty until it is ready
    fs::path program;
    fs::path root;
    pid_t child = 0;
    int exitStatus = -1;
};

// A number of the records file, or -1 while the file or the key is missing.
inline double RecordNumber(const fs::path& file, const char* key)
{
    String text;
    if (!File::TryReadAllText(file.string(), text))
        return -1.0;
    try
    {
        rapidjson::Document records = JsonParse(text);
        return records.IsObject() && records.HasMember(key) && records[key].IsNumber() ? records[key].GetDouble()
                                                                                         : -1.0;
    }
    catch (const char*)
    {
        return -1.0; // caught halfway through a save
    }
}
} // namespace e2e
