/*
 * Maps engine type names to creator functions through one fixed table that is searched linearly,
 * and holds the single script factory pointer beside it. Subsystems put their creators in with
 * SetCreator. Until then a known name yields null just as an unknown one does, and
 * GameObject::AddComponent turns to the script factory in both cases. Only Transform has its
 * creator from the start.
 */
#include "engine/scene/ComponentFactory.h"

#include <cstring>

#include "engine/scene/GameObject.h"

namespace OrvelEngine
{
namespace
{
Component* CreateTransform(GameObject& owner)
{
    return owner.AddTransform();
}

// Built on first use, so the creators that other units install from their static initialisers
// always find it.
ComponentFactory::Entry* Table()
{
    // The list must fill EngineTypeCount entries: a shorter one would leave null names at the end,
    // which strcmp in SetCreator cannot take.
    static ComponentFactory::Entry table[ComponentFactory::EngineTypeCount] = {
        {"Transform", &CreateTransform},         {"RectTransform", nullptr},   {"Selectable", nullptr},
        {"Toggle", nullptr},            {"Image", nullptr},           {"Text", nullptr},
        {"AnimatedImage", nullptr},     {"Canvas", nullptr},          {"Button", nullptr},
        {"Rigidbody2D", nullptr},       {"CircleCollider2D", nullptr}, {"BoxCollider2D", nullptr},
        {"TilemapCollider2D", nullptr}, {"Camera", nullptr},          {"Animator", nullptr},
        {"CanvasGroup", nullptr},       {"AudioSource", nullptr},     {"NavMeshObstacle", nullptr},
        {"NavMeshAgent", nullptr},      {"NavMeshSurface", nullptr},  {"ParticleContainer", nullptr},
        {"TurbulenceField", nullptr},   {"GravityField", nullptr},    {"ForceField", nullptr},
        {"NewtonField", nullptr},       {"DragField", nullptr},       {"RadialField", nullptr},
        {"VortexField", nullptr},       {"CanvasScaler", nullptr},    {"Tilemap", nullptr},
    };
    return table;
}

// Initialised with a constant, so a factory set by a static initialiser of another unit is not
// overwritten later.
ComponentFactory::ScriptFactory scriptFactory = nullptr;
} // namespace

const ComponentFactory::Entry* ComponentFactory::EngineTypes()
{
    return Table();
}

bool ComponentFactory::SetCreator(const char* name, Creator create)
{
    Entry* table = Table();
    for (std::size_t i = 0; i < EngineTypeCount; ++i)
    {
        if (std::strcmp(table[i].name, name) == 0)
        {
            // A second call for the same name replaces the earlier creator.
            table[i].create = create;
            return true;
        }
    }
    return false;
}

Component* ComponentFactory::CreateEngineComponent(const String& typeName, GameObject& owner)
{
    const Entry* table = Table();
    for (std::size_t i = 0; i < EngineTypeCount; ++i)
        if (typeName == table[i].name)
            return table[i].create != nullptr ? table[i].create(owner) : nullptr;
    return nullptr;
}

void ComponentFactory::SetScriptFactory(ScriptFactory factory)
{
    scriptFactory = factory;
}

ComponentFactory::ScriptFactory ComponentFactory::GetScriptFactory()
{
    return scriptFactory;
}
} // namespace OrvelEngine
