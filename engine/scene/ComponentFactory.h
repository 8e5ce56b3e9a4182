#pragma once
#include <cstddef>

#include "core/String.h"

namespace OrvelEngine
{
class Component;
class GameObject;

// Creation of engine components by type name: the 30 engine names in their fixed order, each with the
// creator that adds that component to a game object. The front end's set of component names takes
// the same names in the same order. A subsystem fills in the creators of its own components.
class ComponentFactory
{
public:
    // Adds the component to the game object by that class's add rules; null when refused.
    using Creator = Component* (*)(GameObject& owner);
    // The game's factory for every name the engine does not know; null for an unknown name.
    using ScriptFactory = Component* (*)(const String& typeName, GameObject& owner);

    struct Entry
    {
        const char* name; // the registered type name, compared whole and case-sensitive
        Creator create;   // null until the owning subsystem provides it
    };

    static constexpr std::size_t EngineTypeCount = 30;

    // The engine names in order.
    static const Entry* EngineTypes();
    // Installs the creator of one engine name; false when the name is not an engine name.
    static bool SetCreator(const char* name, Creator create);
    // The first entry whose name equals typeName, by its creator; null for no match or no creator.
    static Component* CreateEngineComponent(const String& typeName, GameObject& owner);

    static void SetScriptFactory(ScriptFactory factory);
    static ScriptFactory GetScriptFactory();
};
} // namespace OrvelEngine
