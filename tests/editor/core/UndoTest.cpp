/*
 * Checks the undo history and the commands it holds. Undo::instance keeps two lists: Record
 * appends to the undo list and empties the redo list, UndoLast moves the newest step to the front
 * of the redo list, and RedoNext moves that front step back. A command that reports failure costs
 * the whole list it was taken from. The first tests use scripted commands to look at the lists
 * alone; the later ones run the real commands for components, entities, names and tiles against a
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "editor/core/Command_AddComponent.h"
#include "editor/core/Command_AddEntity.h"
#include "editor/core/Command_AddTileToTilemap.h"
#include "editor/core/Command_RemoveComponent.h"
#include "editor/core/Command_RemoveEntity.h"
#include "editor/core/Command_RemoveTileToTilemap.h"
#include "editor/core/Command_RenameEntity.h"
#include "editor/core/Undo.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Tile.h"
#include "engine/physics/Tilemap.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/Scene.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
// Created on first use and shared by all recorders, so entries from earlier tests remain until the
// UndoTest constructor clears them.
std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

// A behaviour that writes its awake and enable hooks to HookLog.
class HookRecorder : public OrvelEngine::Behavior
{
public:
    explicit HookRecorder(GameObject* owner) : Behavior(owner) {}
    void Awake() override
    {
        // Written before the base class runs, so that any hook the base call sets off is listed
        // after Awake.
        HookLog().push_back(gameObject->name() + ".Awake");
        Behavior::Awake();
    }
    void OnEnable() override { HookLog().push_back(gameObject->name() + ".OnEnable"); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
};
} // namespace EditorTests

OBJECT_POOL(EditorTests::HookRecorder, 16);

namespace EditorTests
{
using OrvelEditor::Command;
using OrvelEditor::Undo;
using OrvelEngine::Component;
using OrvelEngine::Vector2Int;
using OrvelEngine::Tilemaps::Tile;
using OrvelEngine::Tilemaps::Tilemap;

// A command that writes what is asked of it to a shared trace and fails when told to.
class ScriptedCommand : public Command
{
public:
    // Keeps a reference to the trace, so that vector has to outlive every call of Undo or Redo on
    // this command.
    ScriptedCommand(std::string name, std::vector<std::string>& trace) : name(std::move(name)), trace(trace) {}
    String ToString() const override { return name; }
    bool Undo() override
    {
        // The trace is written before the result is returned, so a failing call leaves its mark as
        // well.
        trace.push_back("undo " + name);
        return !fails;
    }
    bool Redo() override
    {
        trace.push_back("redo " + name);
        return !fails;
    }
    std::string name;
    std::vector<std::string>& trace;
    bool fails = false;
};

class UndoTest : public EditorFixture
{
protected:
    UndoTest()
    {
        StartEditor();
        // Cleared after the editor has started, so that neither log holds anything from the start
        // or from an earlier test.
        HookLog().clear();
        OrvelEngine::Debug::instance->logText.clear();
    }

    // The history owns the command. The returned raw pointer is good only while one of its lists
    // still holds the step, and lets a test set fails after recording.
    ScriptedCommand* RecordScripted(const std::string& name)
    {
        ScriptedCommand* command = new ScriptedCommand(name, trace);
        Undo::Record(stde::shared_ptr<Command>(command));
        return command;
    }

    // Takes ownership of the raw pointer. The component and tile commands have made their change
    // by the time this returns, while for deleting and renaming the tests make the change
    // themselves.
    static void Record(Command* command) { Undo::Record(stde::shared_ptr<Command>(command)); }

    static std::vector<std::string> Names(const Undo::CommandList& list)
    {
        std::vector<std::string> names;
        for (const stde::shared_ptr<Command>& c : list)
            names.push_back(c->ToString());
        return names;
    }
    static std::vector<std::string> UndoNames() { return Names(Undo::instance->undoList); }
    static std::vector<std::string> RedoNames() { return Names(Undo::instance->redoList); }
    // Needs at least one recorded step, as it reads the last entry without a check.
    static std::string Newest() { return Undo::instance->undoList.Last()->ToString(); }

    static GameObject* Child(const char* name, GameObject* parent)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        g->AddTransform();
        g->transform()->SetParent(parent->transform(), false);
        // The local shared pointer ends here; the parent the object was just attached to is what
        // keeps it alive for the caller.
        return g.get();
    }

    std::vector<std::string> trace;
};

TEST_F(UndoTest, EmptyListsMakeUndoAndRedoSilent)
{
    EXPECT_FALSE(Undo::CanUndo());
    EXPECT_FALSE(Undo::CanRedo());
    Undo::UndoLast();
    Undo::RedoNext();
    EXPECT_EQ(Log(), "");
}

TEST_F(UndoTest, UndoMovesTheNewestToTheFrontOfRedoAndRedoMovesItBack)
{
    RecordScripted("a");
    RecordScripted("b");
    RecordScripted("c");
    // Starting from a, b, c, the first undo leaves a, b and c in redo; the second leaves a, with b
    // placed in front of c. Redo therefore replays the steps in their original order.
    Undo::UndoLast();
    Undo::UndoLast();
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(RedoNames(), (std::vector<std::string>{"b", "c"}));

    Undo::RedoNext();
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RedoNames(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(trace, (std::vector<std::string>{"undo c", "undo b", "redo b"}));
}

TEST_F(UndoTest, RecordingDiscardsEveryUndoneCommand)
{
    RecordScripted("a");
    RecordScripted("b");
    Undo::UndoLast();
    Undo::UndoLast();
    RecordScripted("c");
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"c"}));
    EXPECT_FALSE(Undo::CanRedo());
    // The redo list is empty, so this does nothing, and the trace below shows no redo.
    Undo::RedoNext();
    EXPECT_EQ(trace, (std::vector<std::string>{"undo b", "undo a"}));
}

TEST_F(UndoTest, AFaultDropsTheWholeListItHappenedIn)
{
    RecordScripted("a");
    RecordScripted("b")->fails = true;
    // Only b fails, but a is dropped with it: the older steps were made on a state that can no
    // longer be reached.
    Undo::UndoLast();
    EXPECT_EQ(Log(), "ERROR____ : Undo fault\n");
    EXPECT_FALSE(Undo::CanUndo());

    RecordScripted("c");
    RecordScripted("d");
    Undo::UndoLast();
    Undo::UndoLast();
    // After d and then c are undone, the redo list is c, d, so the first entry is c. The cast
    // holds because this test records nothing but scripted commands.
    ScriptedCommand& c = static_cast<ScriptedCommand&>(*Undo::instance->redoList.First());
    // Set only now, so that the undo of c has succeeded and just its redo fails.
    c.fails = true;
    Undo::RedoNext();
    // The log was not cleared in between, so the earlier undo fault is still at its start.
    EXPECT_EQ(Log(), "ERROR____ : Undo fault\nERROR____ : Redo fault\n");
    EXPECT_FALSE(Undo::CanRedo());
    // Empty because c and d were both undone before the fault, not because the redo fault cleared
    // this list.
    EXPECT_FALSE(Undo::CanUndo());
}

TEST_F(UndoTest, CtrlZAndCtrlYInOneFrameUndoThenRedo)
{
    RecordScripted("a");
    Chord({KeyCode::LeftControl, KeyCode::Z, KeyCode::Y});
    // Undo is handled before redo within a frame. The other way round, redo would find an empty
    // list and the step would end up undone.
    EXPECT_EQ(trace, (std::vector<std::string>{"undo a", "redo a"}));
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"a"}));

    // Either Control key works.
    Chord({KeyCode::RightControl, KeyCode::Z});
    Chord({KeyCode::Z}); // without Control: nothing
    EXPECT_EQ(trace, (std::vector<std::string>{"undo a", "redo a", "undo a"}));
    EXPECT_EQ(RedoNames(), (std::vector<std::string>{"a"}));
}

TEST_F(UndoTest, AddComponentGoesAndComesBackWithItsValues)
{
    GameObject* crate = Root("Crate");
    Record(new OrvelEditor::Command_AddComponent(crate, "BoxCollider2D"));
    auto* box = crate->GetComponent<OrvelEngine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Newest(), "Add Component(BoxCollider2D) to Entity(Crate)");
    // Changed after the step was recorded. The value survives because undo keeps the component
    // itself and redo attaches the same object again.
    box->isTrigger = true;

    Undo::UndoLast();
    EXPECT_EQ(crate->GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);
    Undo::RedoNext();
    EXPECT_EQ(crate->GetComponent<OrvelEngine::BoxCollider2D>(), box);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->destroyed); // back in the frame, not left as removed
    EXPECT_EQ(Log(), "");
}

TEST_F(UndoTest, ARefusedComponentIsRecordedAndItsUndoFaults)
{
    // Two ways to be refused: a name that is no component type, and a collider on an object that
    // already has one.
    const char* refused[] = {"NoSuchComponent", "CircleCollider2D"};
    for (const char* name : refused)
    {
        SCOPED_TRACE(name);
        GameObject* crate = Root("Crate");
        crate->AddComponent("BoxCollider2D");
        Record(new OrvelEditor::Command_AddComponent(crate, name));
        EXPECT_TRUE(Undo::CanUndo());
        // Drops whatever the refused add has logged, so that only the fault of the undo remains to
        // be compared.
        OrvelEngine::Debug::instance->logText.clear();
        Undo::UndoLast();
        EXPECT_EQ(Log(), "ERROR____ : Undo fault\n");
        EXPECT_FALSE(Undo::CanUndo());
        EXPECT_EQ(crate->GetComponents().Count(), 2u); // the transform and the first collider
    }
}

TEST_F(UndoTest, RemoveComponentBringsBackTheSameWorkingComponent)
{
    GameObject* crate = Root("Crate");
    Component* box = crate->AddComponent("BoxCollider2D");
    // From here on the crate no longer holds the component, yet the raw pointer box is used again
    // below: the command has to keep it alive for the undo.
    Record(new OrvelEditor::Command_RemoveComponent(crate, box));
    EXPECT_EQ(crate->GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(Newest(), "Remove Component(BoxCollider2D) from Entity(Crate)");

    Undo::UndoLast();
    EXPECT_EQ(crate->GetComponent<OrvelEngine::BoxCollider2D>(), box);
    EXPECT_FALSE(box->destroyed);
    Undo::RedoNext();
    EXPECT_EQ(crate->GetComponent<OrvelEngine::BoxCollider2D>(), nullptr);
    Undo::UndoLast();
    // A component still marked as removed would be swept away in this frame, so the count below is
    // taken after it: the transform and the box.
    Frame();
    EXPECT_EQ(crate->GetComponents().Count(), 2u);
}

TEST_F(UndoTest, ARefusedRemovalNeverAttachesTheComponentTwice)
{
    GameObject* crate = Root("Crate");
    // The transform cannot be removed, so it stays attached throughout. The undos that follow must
    // not attach it again, which would raise the count from 1 to 2.
    Record(new OrvelEditor::Command_RemoveComponent(crate, crate->transform()));
    Undo::UndoLast();
    Undo::RedoNext();
    Undo::UndoLast();
    EXPECT_EQ(crate->GetComponents().Count(), 1u);
}

TEST_F(UndoTest, UndoingADeleteReturnsTheEntityAndAwakensIt)
{
    GameObject* room = Root("Room");
    GameObject* lamp = Child("Lamp", room);
    lamp->transform()->SetLocalPosition(OrvelEngine::Vector2(3.0f, 4.0f));
    Frame();
    // As the hierarchy deletes: record first, then detach.
    Record(new OrvelEditor::Command_RemoveEntity(lamp, room->transform()));
    // The command only remembers the entity and its parent; the first detaching is up to the
    // caller. Later redos do it themselves.
    room->transform()->RemoveChild(lamp->transform());
    // Added while the lamp is out of the scene, so its hooks stay silent until the undo puts the
    // lamp back. The log below then holds exactly one Awake followed by one OnEnable.
    lamp->AddComponent<HookRecorder>();
    EXPECT_EQ(Newest(), "Remove Entity(Lamp) from Entity(Room)");
    Frame();
    EXPECT_EQ(room->transform()->childCount(), 0);

    Undo::UndoLast();
    EXPECT_EQ(lamp->transform()->parent(), room->transform());
    EXPECT_EQ(lamp->transform()->localPosition().x, 3.0f);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Lamp.Awake", "Lamp.OnEnable"}));

    Undo::RedoNext();
    Frame();
    EXPECT_EQ(room->transform()->childCount(), 0);
}

TEST_F(UndoTest, AnUndoneDeleteTakesBackItsPlaceAmongItsSiblings)
{
    GameObject* room = Root("Room");
    GameObject* middleRoot = Root("Hall");
    Root("Yard");
    Child("Chair", room);
    GameObject* lamp = Child("Lamp", room);
    Child("Rug", room);
    Frame();
    auto childNames = [room] {
        std::vector<std::string> names;
        for (int i = 0; i < room->transform()->childCount(); ++i)
            names.push_back(room->transform()->GetChild(i)->gameObject->name());
        return names;
    };

    // Recorded while Lamp still stands between Chair and Rug, since its place among the siblings
    // can no longer be read once it has been detached.
    Record(new OrvelEditor::Command_RemoveEntity(lamp, room->transform()));
    room->transform()->RemoveChild(lamp->transform());
    Record(new OrvelEditor::Command_RemoveEntity(middleRoot, nullptr));
    SceneManager::GetActiveScene()->RemoveRootGameObject(*middleRoot);
    Frame();
    // The newest step comes first: this returns Hall among the roots, the next one returns Lamp to
    // the room.
    Undo::UndoLast();
    Undo::UndoLast();
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Room", "Hall", "Yard"}));
    EXPECT_EQ(childNames(), (std::vector<std::string>{"Chair", "Lamp", "Rug"}));

    // Undone again after a redo, still in place.
    Undo::RedoNext();
    // Lamp's deletion was undone last and so stood at the front of the redo list. It is the step
    // just redone, while Hall stays in the scene.
    Frame();
    Undo::UndoLast();
    Frame();
    EXPECT_EQ(childNames(), (std::vector<std::string>{"Chair", "Lamp", "Rug"}));
}

TEST_F(UndoTest, ANewSceneStartsAFreshHistory)
{
    GameObject* room = Root("Room");
    GameObject* lamp = Child("Lamp", room);
    Frame();
    Record(new OrvelEditor::Command_RemoveEntity(lamp, room->transform()));
    room->transform()->RemoveChild(lamp->transform());
    SceneManager::NewScene();
    Frame();
    OrvelEngine::Debug::instance->logText.clear();
    // The old scene's steps do not apply to the new one: nothing of it comes back.
    EXPECT_FALSE(Undo::CanUndo());
    EXPECT_FALSE(Undo::CanRedo());
    // The shortcut on an empty history must be silent: no fault in the log and no lamp in the new
    // scene.
    Chord({KeyCode::LeftControl, KeyCode::Z});
    EXPECT_TRUE(RootNames().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(UndoTest, RenameDescribesTheCurrentNameAndKeepsBothNames)
{
    GameObject* enemy = Root("Enemy");
    Record(new OrvelEditor::Command_RenameEntity(enemy, "Enemy", "Boss"));
    // The command does not rename by itself when recorded, so the caller sets the name.
    enemy->SetName("Boss");
    // The name in brackets is read from the entity at this moment, so it turns back to Enemy after
    // the undo, while the two quoted names stay as recorded.
    EXPECT_EQ(Newest(), "Rename Entity(Boss) from \"Enemy\" to \"Boss\"");
    Undo::UndoLast();
    EXPECT_EQ(enemy->name(), "Enemy");
    EXPECT_EQ(RedoNames(), (std::vector<std::string>{"Rename Entity(Enemy) from \"Enemy\" to \"Boss\""}));
    Undo::RedoNext();
    EXPECT_EQ(enemy->name(), "Boss");
}

TEST_F(UndoTest, CommandsWhoseObjectsDiedDescribeThemselvesAndFault)
{
    // Steps taken in the running copy outlive it: Stop destroys what they act on.
    editor().Play();
    Frame();
    GameObject* crate = Root("Crate");
    // SetName is not called here, so the crate keeps the name Crate. Once it is gone, this command
    // describes it by the new name it was given, Box, while the other two still say Crate.
    Record(new OrvelEditor::Command_RenameEntity(crate, "Crate", "Box"));
    Record(new OrvelEditor::Command_AddComponent(crate, "BoxCollider2D"));
    Record(new OrvelEditor::Command_AddEntity(crate, nullptr));
    editor().Stop();
    Frame();
    OrvelEngine::Debug::instance->logText.clear();
    // Each shows the names of the time it was recorded.
    EXPECT_EQ(UndoNames(), (std::vector<std::string>{"Rename Entity(Box) from \"Crate\" to \"Box\"",
                                                    "Add Component(BoxCollider2D) to Entity(Crate)",
                                                    "Add root Entity(Crate)"}));
    // The newest step, adding the entity, faults because its object is gone, and the two older
    // steps are dropped along with it.
    Undo::UndoLast();
    EXPECT_EQ(Log(), "ERROR____ : Undo fault\n");
    EXPECT_FALSE(Undo::CanUndo());
}

class TileUndoTest : public UndoTest
{
protected:
    TileUndoTest()
    {
        // The base constructor has already started the editor and cleared the logs, so a scene is
        // there to hold the tilemap.
        GameObject* floor = Root("Floor");
        map = floor->AddComponent<Tilemap>();
        a = MakeTile("a");
        b = MakeTile("b");
    }

    static stde::shared_ptr<Tile> MakeTile(const std::string& name)
    {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / ("undo-test-" + name + ".tile");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tile is given the path.
        std::ofstream(file) << "{}";
        stde::shared_ptr<Tile> tile(new Tile(file.string()));
        // The file is needed only while the tile is constructed; removing it leaves nothing behind
        // in the temporary directory.
        std::filesystem::remove(file);
        return tile;
    }

    Tile* At(const Vector2Int& cell)
    {
        stde::shared_ptr<Tile> tile;
        // Null can mean a missing entry or an entry that holds no tile. Tests that need to tell
        // them apart ask ContainsKey instead.
        return map->cells.TryGetValue(cell, tile) ? tile.get() : nullptr;
    }

    Tilemap* map = nullptr;
    stde::shared_ptr<Tile> a;
    stde::shared_ptr<Tile> b;
    const Vector2Int cell{3, -2};
};

TEST_F(TileUndoTest, PaintingOverATileAlwaysUndoesBackToIt)
{
    // Written straight into the map, so the first tile has no step of its own and the history
    // holds only the painting of b.
    map->cells[cell] = a;
    Record(new OrvelEditor::Command_AddTileToTilemap(map, b, cell));
    EXPECT_EQ(At(cell), b.get());
    EXPECT_EQ(Newest(), "Add Tile to Tilemap(Floor) at Vector2Int{3,-2}");
    Undo::UndoLast();
    EXPECT_EQ(At(cell), a.get());
    Undo::RedoNext();
    EXPECT_EQ(At(cell), b.get());
    Undo::UndoLast();
    // The second undo shows that the redo has not lost the tile that was there before the first
    // paint.
    EXPECT_EQ(At(cell), a.get());
}

TEST_F(TileUndoTest, UndoingAPaintIntoAnEmptyCellRemovesTheEntry)
{
    Record(new OrvelEditor::Command_AddTileToTilemap(map, a, cell));
    a.reset(); // the cell and the command hold the only owners
    Undo::UndoLast();
    // Undo must take the entry out and not merely store an empty tile, which At() could not tell
    // apart.
    EXPECT_FALSE(map->cells.ContainsKey(cell));
    Undo::RedoNext();
    // After the undo the command is the tile's only owner, so the redo can succeed only if it kept
    // the tile alive.
    ASSERT_NE(At(cell), nullptr);
}

TEST_F(TileUndoTest, ErasingGoesBackAndForth)
{
    map->cells[cell] = a;
    Record(new OrvelEditor::Command_RemoveTileToTilemap(map, cell));
    // Recording the command has already erased the tile; the test itself takes nothing out of the
    // map.
    EXPECT_FALSE(map->cells.ContainsKey(cell));
    EXPECT_EQ(Newest(), "Remove Tile from Tilemap(Floor) at Vector2Int{3,-2}");
    Undo::UndoLast();
    EXPECT_EQ(At(cell), a.get());
    Undo::RedoNext();
    EXPECT_FALSE(map->cells.ContainsKey(cell));
    Undo::UndoLast();
    EXPECT_EQ(At(cell), a.get());
}

TEST_F(TileUndoTest, ErasingAnEmptyCellHasNothingToUndo)
{
    Record(new OrvelEditor::Command_RemoveTileToTilemap(map, cell));
    // The cell was empty, so the command has no tile to put back and reports failure. It must not
    // create an entry for the cell either.
    Undo::UndoLast();
    EXPECT_EQ(Log(), "ERROR____ : Undo fault\n");
    EXPECT_FALSE(map->cells.ContainsKey(cell));
}
} // namespace EditorTests
