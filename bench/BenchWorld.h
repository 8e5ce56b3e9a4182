#pragma once
#include "core/String.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
class GameObject;
}

// The engine's services the benchmarks need, set up once for the whole run (no window, no GL), and
// the scene building they share.
namespace BenchWorld
{
// Instantiates the singletons, seeds the random generator and moves into a scratch folder whose
// "assets" is the resources folder, so that saved scenes stay out of the checkout.
void Start();
// A fresh, empty active scene with a main camera at the origin.
void NewScene();
// A root of the active scene placed at position; a rectangle transform, since plain ones are few.
OrvelEngine::GameObject* Placed(const String& name, const OrvelEngine::Vector2& position);
// Empties the log the engine keeps in memory.
void ClearLog();
} // namespace BenchWorld
