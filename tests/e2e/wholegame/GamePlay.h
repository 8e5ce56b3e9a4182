// Playing through scenes from outside: clicks on the layout that lead to a scene, keys held until a
// scene loads, and the scenes loaded so far.

#pragma once

#include "../level/LevelPlay.h"

namespace e2e
{
// The window pixel of a point of the 1600 by 900 layout (origin at the centre, y up): 0.8 pixels a unit.
inline int PixelX(float x)
{
    return int(640 + x * 0.8f);
}
inline int PixelY(float y)
{
    return int(360 - y * 0.8f);
}

class GameTest : public LevelTest
{
protected:
    // Clicks the point of the layout until scene loads once more.
    bool ClickInto(float x, float y, const std::string& scene)
    {
        const size_t before = Count(LoadLine(scene));
        const Clock::time_point end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end && Running())
        {
            Click(window, PixelX(x), PixelY(y));
            if (WaitForLoads(scene, before, std::chrono::seconds(1)))
                return true;
        }
        return false;
    }

    // Holds keys (xdotool's words) while pressing press every second, until scene loads once more.
    bool HoldUntil(const std::string& held, const std::string& press, const std::string& scene,
                   std::chrono::seconds limit)
    {
        const size_t before = Count(LoadLine(scene));
        if (!held.empty())
            Keys(held);
        const Clock::time_point end = Clock::now() + limit;
        bool loaded = false;
        while (!loaded && Clock::now() < end && Running())
        {
            if (!press.empty())
                Keys(press);
            loaded = WaitForLoads(scene, before, std::chrono::seconds(1));
        }
        Keys("keyup w keyup d mouseup 1");
        return loaded;
    }

    // The scenes loaded so far, in order.
    std::vector<std::string> Loaded()
    {
        const std::string prefix = "Loading Scene: assets/", suffix = ".scene";
        std::vector<std::string> scenes;
        for (const std::string& line : Lines(root / "stdout.txt"))
            if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + suffix.size())
                scenes.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
        return scenes;
    }

    // The words that aim at a pixel of the window and hold the fire button down.
    std::string Aim(int x, int y) const
    {
        return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1";
    }
};
} // namespace e2e
