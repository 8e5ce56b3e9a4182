/*
 * Steps through history by passing commands between the tail of the undo list and the head of the
 * redo list. Recording a new command drops the undone ones, which would no longer follow from the
 * state it leaves. Recording, undoing and redoing do nothing while the singleton has no instance.
 * A command changes lists only after it reports success.
 */
#include "editor/core/Undo.h"

#include "core/Debug.h"
#include "editor/core/EditorSystem.h"
#include "engine/runtime/Input.h"

namespace OrvelEditor
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;

Undo::~Undo()
{
    redoList.Clear();
    undoList.Clear();
}

void Undo::Record(const stde::shared_ptr<Command>& command)
{
    if (instance == nullptr || command == nullptr)
        return;
    instance->undoList.AddLast(command);
    instance->redoList.Clear();
}

void Undo::UndoLast()
{
    if (!CanUndo())
        return;
    // Held here so that emptying the list cannot release the command while it still runs.
    const stde::shared_ptr<Command> command = instance->undoList.Last();
    if (command->Undo())
    {
        instance->undoList.RemoveLast();
        instance->redoList.AddFirst(command);
        return;
    }
    OrvelEngine::Debug::LogError("Undo fault");
    instance->undoList.Clear();
}

void Undo::RedoNext()
{
    if (!CanRedo())
        return;
    const stde::shared_ptr<Command> command = instance->redoList.First();
    if (command->Redo())
    {
        // With A, B and C applied, two undos leave A in one list and B, C in the other, so B is
        // redone first.
        instance->redoList.RemoveFirst();
        instance->undoList.AddLast(command);
        return;
    }
    OrvelEngine::Debug::LogError("Redo fault");
    instance->redoList.Clear();
}

bool Undo::CanUndo()
{
    return instance != nullptr && instance->undoList.Count() > 0;
}

bool Undo::CanRedo()
{
    return instance != nullptr && instance->redoList.Count() > 0;
}

void Undo::HandleShortcuts()
{
    if (EditorSystem::ChordPressed(KeyCode::Z))
        UndoLast();
    if (EditorSystem::ChordPressed(KeyCode::Y))
        RedoNext();
}
} // namespace OrvelEditor
