#pragma once
#include <cstddef>

#include "core/String.h"
#include "engine/scene/ComponentFactory.h"

// The game's component classes as the engine knows them by name: one list that fills the front
// end's set of component names (which the editor's "Add Component" list offers) and that the script
// factory searches. Each game class installs its creator, with its pool, from its own registration
// (RegisterGameScript, game/scripts/GameScriptRegistration.h):
//
//     RegisterGameScript<Player>("Player", GameScriptPools::Player).property(...);
//
// A name whose class is not built into the program has no creator and creates nothing.
class GameScriptFactory
{
public:
    // Adds the component to the game object by that class's add rules; null when refused.
    using Creator = OrvelEngine::ComponentFactory::Creator;
    // The component name, compared whole and case-sensitive, and its creator, null until the class
    // installs it: the shape of the engine's own entries, so the front end takes the list as it is.
    using Entry = OrvelEngine::ComponentFactory::Entry;

    // Entries of the list, in order. "WindowStack" stands in it twice, so the names are 128 distinct.
    static constexpr std::size_t NameCount = 129;

    static const Entry* Names();
    // Installs the creator of every entry with that name; false when the name is not in the list.
    static bool SetCreator(const char* name, Creator create);
};

// The script factory the program hands to the engine: the first entry of the list whose name equals
// name, exactly, creates the component on owner; null when no entry matches, when it has no creator
// or when the owner refuses the component.
OrvelEngine::Component* CreateGameScript(const String& name, OrvelEngine::GameObject& owner);
