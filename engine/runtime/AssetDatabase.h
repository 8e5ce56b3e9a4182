#pragma once
#include "core/Singleton.h"
#include "engine/scene/ComponentFactory.h"

namespace OrvelEngine
{
// Holds the game's component factory, which the entry point hands to the front end at start-up.
// Creation by type name asks the engine's own names first and this factory second.
class AssetDatabase : public Orvel::Singleton<AssetDatabase>
{
public:
    // Takes the component type name and the owning game object; returns the new component attached
    // to it, or null when the name is not one of the game's.
    using ScriptFactory = ComponentFactory::ScriptFactory;

    AssetDatabase() = default;
    ~AssetDatabase() override = default;

    // Stores the factory and makes it the one that creation by type name reaches.
    static void SetScriptFactory(ScriptFactory factory);

    ScriptFactory scriptFactory; // null until set
};
} // namespace OrvelEngine
