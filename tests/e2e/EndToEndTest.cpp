// The program from outside: it runs frames and quits on the close chord, draws every front-end scene,
// and clicks through from the splash to the equip screen.

#include "EndToEndFixture.h"

namespace
{
using namespace e2e;
TEST_F(EndToEndTest, TheProgramRunsFramesAndQuitsOnAltF4)
{
    Start();
    const std::string window = WaitForWindow(std::chrono::seconds(30));
    ASSERT_FALSE(window.empty()) << "no window appeared; stderr:\n" << Capture("cat " + (root / "stderr.txt").string());

    // The chord is read by a running frame.
    ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30))) << "the loop never started";
    ASSERT_TRUE(Running()) << "the program ended by itself";
    // There is no window manager to give the window the focus: the test gives it.
    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window + " key alt+F4").c_str()), 0);
    ASSERT_TRUE(WaitForExit(std::chrono::seconds(20))) << "the program did not quit on Alt+F4";

    ASSERT_TRUE(WIFEXITED(exitStatus)) << "ended by signal " << WTERMSIG(exitStatus);
    EXPECT_EQ(WEXITSTATUS(exitStatus), 0);

    // Whether a sound device exists depends on the machine; every other line is fixed.
    std::vector<std::string> lines = Lines(root / "stdout.txt");
    const std::string noAudio = "Audio playing not supported: FMOD could not find any audio drivers";
    // The resources the scene loads are listed one by one; the scene line stays.
    const auto resourceLine = [](const std::string& line) {
        return line.rfind("Loading ", 0) == 0 && line.rfind("Loading Scene: ", 0) != 0;
    };
    for (auto it = lines.begin(); it != lines.end();)
        it = *it == noAudio || resourceLine(*it) ? lines.erase(it) : it + 1;
    const std::vector<std::string> expected = {
        "Initializing OrvelEngine",
        "Assets folder path: assets",
        "Loading Scene: assets/scenes/splash.scene",
        "Scene successfully loaded",
        "Running game loop",
        "Quitting game loop",
        "Quitting engine",
    };
    EXPECT_EQ(lines, expected);
    const std::vector<std::string> errors = Lines(root / "stderr.txt");
    for (const std::string& line : errors)
        EXPECT_EQ(line.find("Assertion"), std::string::npos) << line;
}

// The window's size in the shipped configuration; the layout is 1600 by 900 reference units around
// the centre, y up, so a unit is 0.8 pixels.
int ScreenX(float x)
{
    return int(640 + x * 0.8f);
}
int ScreenY(float y)
{
    return int(360 - y * 0.8f);
}

TEST_F(EndToEndTest, EveryFrontEndSceneDrawsAPictureWithoutComplaint)
{
    ASSERT_EQ(std::system("command -v xwd >/dev/null"), 0) << "xwd is missing: run scripts/setup";
    for (const char* scene : {"scenes/splash", "scenes/mainmenu", "scenes/equip", "scenes/score", "scenes/rewards",
                              "scenes/defeat", "scenes/credits", "scenes/level1",
                              "scenes/twinsouls", "scenes/scoreTwins", "scenes/rewardsTwins",
                              "scenes/apollyon"})
    {
        SCOPED_TRACE(scene);
        SetInitialScene(scene);
        Start();
        const std::string window = WaitForWindow(std::chrono::seconds(30));
        ASSERT_FALSE(window.empty()) << "no window appeared";
        ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30)));
        // Panels, texts and buttons: far more than the few colours of a cleared or half-drawn frame.
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        size_t colours = 0;
        while (Clock::now() < end && Running() && (colours = DistinctColours(window)) < 40)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_GE(colours, 40u);
        EXPECT_TRUE(Running()) << "the program ended by itself";
        EXPECT_EQ(Complaints(), std::vector<std::string>());
        Stop();
    }
}

TEST_F(EndToEndTest, TheFrontEndClicksThroughFromTheSplashToTheEquipScreen)
{
    Start();
    const std::string window = WaitForWindow(std::chrono::seconds(30));
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(WaitForOutput("Loading Scene: assets/scenes/splash.scene", std::chrono::seconds(30)));
    // A click skips the splash once it has shown for half a second.
    ASSERT_TRUE(ClickUntil(window, 640, 600, "Loading Scene: assets/scenes/mainmenu.scene", std::chrono::seconds(20)));
    // "Settings" opens the window; its volume "+" saves the records once the window is in place (the
    // open window's panel takes the clicks meant for the menu behind it).
    const std::string saved = "Saving Record to: " + (root / "home/OrvelEngine/data/records/Kelvorn Movra.record").string();
    const Clock::time_point opened = Clock::now() + std::chrono::seconds(20);
    bool volumeSaved = false;
    while (!volumeSaved && Clock::now() < opened && Running())
    {
        Click(window, ScreenX(0), ScreenY(-60));
        volumeSaved = ClickUntil(window, ScreenX(250), ScreenY(50), saved, std::chrono::seconds(2));
    }
    ASSERT_TRUE(volumeSaved) << "the volume button never saved";
    // "Quit" peeks out below the open window, whose shade takes the click: the program goes on, and
    // the window's "+" saves once more.
    const auto saves = [&]() {
        const std::vector<std::string> lines = Lines(root / "stdout.txt");
        return std::count(lines.begin(), lines.end(), saved);
    };
    const auto savesBefore = saves();
    Click(window, ScreenX(0), ScreenY(-340));
    const Clock::time_point again = Clock::now() + std::chrono::seconds(20);
    while (saves() == savesBefore && Clock::now() < again && Running())
        Click(window, ScreenX(250), ScreenY(50));
    ASSERT_TRUE(Running()) << "the Quit button behind the open window took the click";
    EXPECT_GT(saves(), savesBefore);
    // "Back" closes the window, and "Play" behind it goes to the equip screen. Back is held a while, so
    // that even the long frames of a loaded machine see its press and its release apart.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(40);
    bool equipped = false;
    while (!equipped && Clock::now() < end && Running())
    {
        std::system(OnDisplay("xdotool mousemove --window " + window + " " + std::to_string(ScreenX(230)) + " " +
                              std::to_string(ScreenY(-232)) + " sleep 0.3 mousedown 1 sleep 0.5 mouseup 1")
                        .c_str());
        equipped = ClickUntil(window, ScreenX(0), ScreenY(40), "Loading Scene: assets/scenes/equip.scene",
                              std::chrono::seconds(2));
    }
    EXPECT_TRUE(equipped) << (Running() ? "the program runs on" : "the program ended");
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

// The processor time the program has used so far, in seconds; -1 when it cannot be read.
double ProcessorSeconds(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: the state, then (as fields 14 and 15 of the line) the user and
    // system times in clock ticks.
    const std::string::size_type close = line.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int i = 3; i < 14 && fields >> field; ++i)
    {
    }
    long user = 0, system = 0;
    if (!(fields >> user >> system))
        return -1.0;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The shipped game pauses when its window loses the focus: the loop then waits for messages instead
// of drawing, so it uses next to no processor time, and the splash's four seconds stand still. With
// the focus back it goes on to the menu.
TEST_F(EndToEndTest, TheGameRestsWhileItsWindowHasNoFocusAndGoesOnWhenItComesBack)
{
    Start();
    const std::string window = WaitForWindow(std::chrono::seconds(30));
    ASSERT_FALSE(window.empty()) << "no window appeared";
    ASSERT_TRUE(WaitForOutput("Running game loop", std::chrono::seconds(30)));
    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window).c_str()), 0);
    // The desktop takes the focus, as another program's window would.
    const std::string desktop = Capture(OnDisplay("xwininfo -root | awk '/Window id/{print $4}'"));
    ASSERT_FALSE(desktop.empty());
    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + desktop).c_str()), 0);
    // Let the pause settle, then measure a stretch longer than the splash.
    const auto waitFor = [](std::chrono::milliseconds span) {
        const Clock::time_point end = Clock::now() + span;
        while (Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    waitFor(std::chrono::milliseconds(500));
    const double before = ProcessorSeconds(child);
    waitFor(std::chrono::seconds(6));
    const double resting = ProcessorSeconds(child) - before;
    ASSERT_GE(before, 0.0);
    EXPECT_LT(resting, 0.3) << "the program drew on without the focus";
    const std::vector<std::string> lines = Lines(root / "stdout.txt");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Loading Scene: assets/scenes/mainmenu.scene"), 0)
        << "the splash ran on without the focus";

    ASSERT_EQ(std::system(OnDisplay("xdotool windowfocus --sync " + window).c_str()), 0);
    EXPECT_TRUE(WaitForOutput("Loading Scene: assets/scenes/mainmenu.scene", std::chrono::seconds(30)));
    EXPECT_TRUE(Running());
    EXPECT_EQ(Complaints(), std::vector<std::string>());
}

// Nothing can be drawn without a shader file: start-up stops naming it, with status 1.
TEST_F(EndToEndTest, AMissingShaderFileStopsStartUpNamingIt)
{
    const std::string shader = "assets/movra/shaders/defaultFragment.GLSL";
    fs::remove(root / shader);
    Start();
    ASSERT_TRUE(WaitForExit(std::chrono::seconds(30))) << "the program went on";
    ASSERT_TRUE(WIFEXITED(exitStatus)) << "ended by signal " << WTERMSIG(exitStatus);
    EXPECT_EQ(WEXITSTATUS(exitStatus), 1);
    const std::vector<std::string> errors = Lines(root / "stderr.txt");
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Shader file could not be read: " + shader), errors.end())
        << Capture("cat " + (root / "stderr.txt").string());
}
} // namespace
