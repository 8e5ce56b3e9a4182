/*
 * Gives every setting a zero, false or empty start value and registers the members with RTTR, so
 * that they can be found and set by name.
 */
#include "engine/runtime/EngineConfig.h"

#include <rttr/registration>

namespace OrvelEngine
{
// The zeros mark settings not yet read rather than working defaults: window sizes, timesteps and
// averaging counts must become positive before use.
EngineConfig::EngineConfig()
    : showConsole(false), gravity(0.0f, 0.0f), initialScene(), inGameName(), resourcesFolder(), randomSeed(0),
      extrusionRate(0.0f), windowWidth(0), windowHeight(0), fullscreen(false), showCursor(false),
      maximumAllowedTimestep(0.0f), fixedTimestep(0.0f), smoothDeltaSMA(0), profilerSMA(0), editorMode(false),
      runInBackground(false)
{
}
} // namespace OrvelEngine

// Runs during static initialisation. A member left out here cannot be reached by name through
// reflection, so its key could not be matched. Changing a string breaks existing configuration
// files, while a C++ member can be renamed as long as its string stays.
RTTR_REGISTRATION
{
    using OrvelEngine::EngineConfig;
    // Property names are the keys of the configuration file.
    rttr::registration::class_<EngineConfig>("EngineConfig")
        .property("showConsole", &EngineConfig::showConsole)
        .property("gravity", &EngineConfig::gravity)
        .property("initialScene", &EngineConfig::initialScene)
        .property("inGameName", &EngineConfig::inGameName)
        .property("resourcesFolder", &EngineConfig::resourcesFolder)
        .property("randomSeed", &EngineConfig::randomSeed)
        .property("extrusionRate", &EngineConfig::extrusionRate)
        .property("windowWidth", &EngineConfig::windowWidth)
        .property("windowHeight", &EngineConfig::windowHeight)
        .property("fullscreen", &EngineConfig::fullscreen)
        .property("showCursor", &EngineConfig::showCursor)
        .property("maximumAllowedTimestep", &EngineConfig::maximumAllowedTimestep)
        .property("fixedTimestep", &EngineConfig::fixedTimestep)
        .property("smoothDeltaSMA", &EngineConfig::smoothDeltaSMA)
        .property("profilerSMA", &EngineConfig::profilerSMA)
        .property("editorMode", &EngineConfig::editorMode)
        .property("runInBackground", &EngineConfig::runInBackground);
}
