#pragma once
#include "core/SharedPtr.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
class GameObject;
class Transform;
} // namespace OrvelEngine

namespace OrvelEditor
{
// The editor's one-object clipboard: the Hierarchy copies a GameObject's subtree into it and pastes
// copies of it. Created by the editor system's start-up and deleted by its shut-down.
class EntityCopier : public Orvel::Singleton<EntityCopier>
{
public:
    EntityCopier() = default;
    ~EntityCopier() override = default;

    // clipboard = a deep copy of go's subtree, in no scene; the previous copy is released.
    static void Copy(OrvelEngine::GameObject* go);
    // A second deep copy of the clipboard under parent (null: a root of the active scene), keeping
    // its local values, not awakened or enabled; the clipboard stays, so it can be pasted again. The
    // paste is recorded on the undo history.
    // Returns the pasted object; null when the clipboard is empty or nothing took the copy.
    static OrvelEngine::GameObject* Paste(OrvelEngine::Transform* const& parent);

    stde::shared_ptr<OrvelEngine::GameObject> clipboard; // empty until the first copy; outside every scene
};
} // namespace OrvelEditor
