#pragma once
#include "core/LinkedList.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "editor/core/Command.h"

namespace OrvelEditor
{
// The editor's undo history: the applied commands and the undone ones. The editor system creates
// it when editor mode is on and deletes it at shut-down; loading another scene and entering or
// leaving play mode leave both lists as they are (commands whose objects died fail on their turn).
class Undo : public Orvel::Singleton<Undo>
{
public:
    using CommandList = System::Collections::Generic::LinkedList<stde::shared_ptr<Command>>;

    Undo() = default;
    // Empties the redo list, then the undo list.
    ~Undo() override;

    // Appends command to the undo list, then releases every undone command.
    static void Record(const stde::shared_ptr<Command>& command);
    // Undoes the newest applied command and moves it to the front of the redo list. A command that
    // fails logs "Undo fault" and the whole undo list is dropped; the redo list stays. Nothing
    // happens without an applied command.
    static void UndoLast();
    // Redoes the most recently undone command and moves it to the end of the undo list. A failure
    // logs "Redo fault" and drops the whole redo list; the undo list stays.
    static void RedoNext();
    static bool CanUndo();
    static bool CanRedo();
    // Once per frame from the editor's GUI pass: with either Control key held, Z undoes and then,
    // independently, Y redoes (raw key sets).
    static void HandleShortcuts();

    CommandList undoList; // applied commands, oldest first, newest last
    CommandList redoList; // undone commands, the most recently undone first
};
} // namespace OrvelEditor
