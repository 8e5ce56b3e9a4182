#pragma once
#include <cstdint>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptFactory.h"

// The one registration line of a game class, at namespace scope in its .cpp:
//
//     const bool registered = RegisterGameScript<Bullet>("Bullet", GameScriptPools::Bullet);
//
// sets up the class's pool of capacity objects among the static initialisers and installs its
// creator under its registered name; the creator adds the class by its add rules. A class whose name
// the factory's list does not hold gets its pool and no creator (the result is then false).
template <class T>
bool RegisterGameScript(const char* name, std::int64_t capacity)
{
    ObjectPool<T>::capacity = capacity;
    ObjectPool<T>::Initialize();
    return GameScriptFactory::SetCreator(
        name, [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<T>(); });
}
