/*
 * Records the script factory on the singleton, then forwards it to ComponentFactory.
 */
#include "engine/runtime/AssetDatabase.h"

namespace OrvelEngine
{
void AssetDatabase::SetScriptFactory(ScriptFactory factory)
{
    instance->scriptFactory = factory;
    ComponentFactory::SetScriptFactory(factory);
}
} // namespace OrvelEngine
