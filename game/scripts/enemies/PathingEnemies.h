#pragma once
#include "core/List.h"

namespace OrvelEngine
{
class GameObject;
}

// Up to count enemies of the active scene (its active roots, in scene order) that lie inside the
// physics area and whose navigation agent still has path nodes ahead, sorted by how few nodes each has
// left, fewest first: the ones closest to reaching the player. Empty when none qualifies.
System::Collections::Generic::List<OrvelEngine::GameObject*> GetPathingEnemies(int count);
