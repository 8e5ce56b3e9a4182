#pragma once
#include <cstdint>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptFactory.h"

// Sets up T's pool of capacity objects and installs its creator under name, which adds the class by
// its add rules; false, with the pool set up and no creator, when the factory's list lacks the name.
template <class T>
bool SetUpGameScript(const char* name, std::int64_t capacity)
{
    ObjectPool<T>::capacity = capacity;
    ObjectPool<T>::Initialize();
    return GameScriptFactory::SetCreator(
        name, [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<T>(); });
}

// The one registration of a game class, in the RTTR_REGISTRATION block at the bottom of its .cpp:
//
//     RegisterGameScript<Bullet>("Bullet", GameScriptPools::Bullet)
//         .property("BulletStatus", &Bullet::BulletStatus)
//         .property("Damage", &Bullet::Damage);
//
// registers the class under name, with the properties that follow in the order files store them,
// and sets up its pool and its creator under that same name (SetUpGameScript). A class the factory
// does not list (StormHazard, which files store but nothing creates by name) gets no creator.
template <class T>
rttr::registration::class_<T> RegisterGameScript(const char* name, std::int64_t capacity)
{
    SetUpGameScript<T>(name, capacity);
    return rttr::registration::class_<T>(name);
}
