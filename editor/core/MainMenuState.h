#pragma once

namespace OrvelEditor
{
// What the main menu bar edits between frames. The five float fields are the menu's own copies:
// they start at the values below whatever the configuration says, are never read back from the time
// and physics services, and reach them only when the user finishes an edit.
struct MainMenuState
{
    char loadSceneName[512] = "scenes/splash"; // File > Load Scene
    char saveSceneName[512] = "";              // File > Save As..; also what File > Save and Ctrl+S use
    float fixedTimestepField = 0.02f;
    float maximumAllowedTimestepField = 0.1f;
    float timeScaleField = 1.0f;
    float maximumParticleTimestepField = 0.03f;
    float extrusionRateField = 0.0f;
    int style = 0; // colour style: 0 Classic, 1 Dark, 2 Light
};
} // namespace OrvelEditor
