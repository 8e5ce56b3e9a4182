#include "engine/runtime/EngineConfig.h"

namespace OrvelEngine
{
// The registration of the record lives with the core types' (core/CoreReflection.cpp), whose routine
// fixes the order in which the engine's core types are registered.
EngineConfig::EngineConfig()
    : showConsole(false), gravity(0.0f, 0.0f), initialScene(), inGameName(), resourcesFolder(), randomSeed(0),
      extrusionRate(0.0f), windowWidth(0), windowHeight(0), fullscreen(false), showCursor(false),
      maximumAllowedTimestep(0.0f), fixedTimestep(0.0f), smoothDeltaSMA(0), profilerSMA(0), editorMode(false),
      runInBackground(false)
{
}
} // namespace OrvelEngine
