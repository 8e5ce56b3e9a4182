#include "editor/core/EntityCopier.h"

#include "editor/core/Command_AddEntity.h"
#include "editor/core/Undo.h"
#include "engine/scene/GameObject.h"

namespace OrvelEditor
{
void EntityCopier::Copy(OrvelEngine::GameObject* go)
{
    if (go == nullptr)
        return;
    instance->clipboard = go->Clone();
    // A copy reads the iteration lists of what it copies, and no frame ever synchronises the
    // clipboard, which is in no scene: without this, pastes would come out without children.
    if (instance->clipboard != nullptr)
        instance->clipboard->SyncLists();
}

OrvelEngine::GameObject* EntityCopier::Paste(OrvelEngine::Transform* const& parent)
{
    if (instance->clipboard == nullptr)
        return nullptr;
    OrvelEngine::GameObject* pasted = instance->clipboard->CloneUnder(parent);
    // So that the paste can be undone.
    if (pasted != nullptr)
        Undo::Record(stde::shared_ptr<Command>(new Command_AddEntity(pasted, parent)));
    return pasted;
}
} // namespace OrvelEditor
