/*
 * Edits entities through the Inspector with simulated mouse and keys, then checks the component's
 * value and the undo history. A test usually builds an entity, shows it with Inspect, opens a
 * component's header so that its property rows exist, and finds widgets by rebuilding their ImGui
 * IDs from the component's address and the labels. Popups, text buffers and the undo list carry
 * over between steps, so the order within a test matters. The last test needs no running editor
 * and asks the Inspector directly which components it can create.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Color.h"
#include "editor/core/Undo.h"
#include "engine/animation/ParticleAttributes.h"
#include "editor/windows/FieldEditors.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptFactory.h"
#include "tests/editor/windows/InspectorFixture.h"

namespace EditorTests
{
using OrvelEditor::Undo;
using OrvelEngine::Color;
using OrvelEngine::Component;
using OrvelEngine::Resources;
using OrvelEngine::Rigidbody2D;
using OrvelEngine::Sprite;
using OrvelEngine::UI::Image;
using OrvelEngine::UI::Text;

// Adds what the fixture lacks: sprite files on disk, counting components by type, and access to
// the Add Component list and a component's options menu.
class InspectorTest : public InspectorFixture
{
protected:
    // A stand-in for an image file: the sprite loads (untextured without OpenGL) under its name.
    void WriteSpriteFile(const std::string& name)
    {
        // The name may include a folder: "sprites/hero" becomes assets/sprites/hero.dds and is
        // loaded again as "sprites/hero".
        File::WriteAllText(folder + "/assets/" + name + ".dds", "not a texture");
    }

    // Compares the registered name of a component's own type for equality, so a component of a
    // derived type is not counted under its base.
    static int Count(GameObject* entity, const char* type)
    {
        int count = 0;
        for (Component* component : entity->GetComponents())
            count += System::Reflection::GetTypeName(component->get_type()) == type ? 1 : 0;
        return count;
    }

    // Opens the Add Component panel and filters its list.
    static void FilterComponents(const std::string& filter)
    {
        // The button is clicked only when the panel is closed. A failed ASSERT in here leaves this
        // helper, not the test that called it.
        if (!inspector().addPanelOpen)
        {
            ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "Add Component")));
        }
        ASSERT_TRUE(inspector().addPanelOpen);
        // The field is not emptied first, so a second call would type into the filter already
        // there.
        ASSERT_TRUE(ClickWidget(Id(ComponentList()->ID, "##Filtercomponent"), ComponentList()));
        Type(filter);
    }

    // The list is a child window with an ID of its own, which its items are scoped to. Panel()
    // skips it by the same name. Null while the list is not being drawn.
    static ImGuiWindow* ComponentList()
    {
        for (ImGuiWindow* window : GImGui->Windows)
            if (window->Active && std::strstr(window->Name, "Child##component") != nullptr)
                return window;
        return nullptr;
    }

    // Hovers the component's header, then opens the Inspector Options menu with the right button.
    static ImGuiWindow* OptionsFor(const Component* component)
    {
        // Null when the header cannot be found, or when the right click leaves no popup open.
        const std::optional<ImVec2> header = Locate(Header(component));
        if (!header)
            return nullptr;
        Click(*header, KeyCode::MouseRight);
        return TopPopup();
    }
};

TEST_F(InspectorTest, EachFieldKindEditsTheComponentThroughItsSetter)
{
    GameObject* hero = Entity("Hero", {"Text", "Rigidbody2D"});
    Text* text = hero->GetComponent<Text>();
    Rigidbody2D* body = hero->GetComponent<Rigidbody2D>();
    Inspect(hero);
    // Property rows are drawn only under an open header, and Locate finds just what is drawn.
    ASSERT_TRUE(Open(text));
    ASSERT_TRUE(Open(body));

    const float mass = body->GetMass();
    // Ten pixels at 0.005 a pixel raise the mass by 0.05. The other number fields below move by
    // one a pixel.
    DragWidget(RowWidget(body, "mass", "##value"), 10.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), mass + 10 * 0.005f);

    const int fontSize = text->GetFontSize();
    DragWidget(RowWidget(text, "fontSize", "##value"), 10.0f);
    EXPECT_EQ(text->GetFontSize(), fontSize + 10);

    const bool simulated = Get<bool>(body, "simulated");
    ASSERT_TRUE(ClickWidget(RowWidget(body, "simulated", "##True/False")));
    EXPECT_EQ(Get<bool>(body, "simulated"), !simulated);

    DragWidget(RowWidget(body, "velocity", "x"), 10.0f);
    EXPECT_FLOAT_EQ(Get<Vector2>(body, "velocity").x, 10.0f);
    EXPECT_FLOAT_EQ(Get<Vector2>(body, "velocity").y, 0.0f);

    // The first "text" is the row's scope, the second the label of the field within it.
    ASSERT_TRUE(ClickWidget(RowWidget(text, "text", "text")));
    // Two key presses over several frames, which must still end up as one step in the history.
    Type("hi");
    EXPECT_EQ(text->GetText(), "hi");

    // An enumeration is chosen by name from the list of its values.
    ASSERT_EQ(text->GetAlignment(), OrvelEngine::TextAnchor::UpperLeft);
    ASSERT_TRUE(ClickWidget(RowWidget(text, "alignment", "##value")));
    ImGuiWindow* choices = TopPopup();
    ASSERT_NE(choices, nullptr);
    // The choices live in the popup's window, so both the ID and the search start from there
    // instead of the Inspector.
    ASSERT_TRUE(ClickWidget(Id(choices->ID, "MiddleCenter"), choices));
    EXPECT_EQ(text->GetAlignment(), OrvelEngine::TextAnchor::MiddleCenter);

    // The colour swatch opens the picker; a click in its saturation and value square changes the colour.
    const Color before = text->GetColor();
    // The colour editor puts its own label on the ID stack, so the button lies one scope deeper
    // than other row widgets.
    ASSERT_TRUE(ClickWidget(Id(RowWidget(text, "color", "Color##"), "##ColorButton")));
    ImGuiWindow* picker = TopPopup();
    ASSERT_NE(picker, nullptr);
    // A point 40 pixels in from the left and 60 percent of the way down falls within the square,
    // away from the hue and alpha controls.
    Click(ImVec2(picker->Pos.x + 40.0f, picker->Pos.y + picker->Size.y * 0.6f));
    const Color after = text->GetColor();
    EXPECT_TRUE(after.r != before.r || after.g != before.g || after.b != before.b);
    // The square sets the colour alone, so alpha must come through unchanged.
    EXPECT_EQ(after.a, before.a);
    // An open popup keeps the widgets behind it from being hovered, and the next steps have to
    // find them in the Inspector.
    ClosePopups();

    // The enabled flag of a behaviour is its header's box, not a row of its own.
    EXPECT_FALSE(Locate(RowWidget(text, "isEnabled", "##True/False")).has_value());
    // This box is scoped to the component alone, outside the property rows.
    ASSERT_TRUE(ClickWidget(EnableBox(text)));
    EXPECT_FALSE(text->IsEnabled());

    // One undoable step per edit, however many frames it took; the header box is not one.
    std::vector<std::string> steps;
    for (const stde::shared_ptr<OrvelEditor::Command>& command : Undo::instance->undoList)
        steps.push_back(command->ToString());
    // Oldest first, in the order of the edits above. Switching the component off comes last and
    // leaves no entry.
    const std::vector<std::string> expected = {
        "Set Property(mass) of Component(Rigidbody2D) on Entity(Hero)",
        "Set Property(fontSize) of Component(Text) on Entity(Hero)",
        "Set Property(simulated) of Component(Rigidbody2D) on Entity(Hero)",
        "Set Property(velocity) of Component(Rigidbody2D) on Entity(Hero)",
        "Set Property(text) of Component(Text) on Entity(Hero)",
        "Set Property(alignment) of Component(Text) on Entity(Hero)",
        "Set Property(color) of Component(Text) on Entity(Hero)",
    };
    EXPECT_EQ(steps, expected);

    // Unwinds the whole history, so each field must return to the value noted before its edit.
    while (Undo::CanUndo())
        Undo::UndoLast();
    EXPECT_FLOAT_EQ(body->GetMass(), mass);
    EXPECT_EQ(text->GetFontSize(), fontSize);
    EXPECT_EQ(Get<bool>(body, "simulated"), simulated);
    EXPECT_FLOAT_EQ(Get<Vector2>(body, "velocity").x, 0.0f);
    EXPECT_EQ(text->GetText(), "");
    EXPECT_EQ(text->GetAlignment(), OrvelEngine::TextAnchor::UpperLeft);
    EXPECT_EQ(text->GetColor().r, before.r);
    while (Undo::CanRedo())
        Undo::RedoNext();
    EXPECT_FLOAT_EQ(body->GetMass(), mass + 10 * 0.005f);
    EXPECT_EQ(text->GetText(), "hi");
    EXPECT_EQ(text->GetAlignment(), OrvelEngine::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->GetColor().g, after.g);
}

TEST_F(InspectorTest, NestedValuesAreEditedMemberByMemberAndStoredBackWhole)
{
    GameObject* start = Entity("Start", {"Button"});
    auto* button = start->GetComponent<OrvelEngine::UI::Button>();
    Inspect(start);
    ASSERT_TRUE(Open(button));
    // The tree node carries the property's name inside the row scope of the same name. Its members
    // build on the node's ID in the same way, as with "pressed" below.
    const ImGuiID node = Id(RowScope(button, "animationState"), "animationState");
    ASSERT_TRUE(ClickWidget(node));
    ASSERT_TRUE(ClickWidget(Id(Id(node, "pressed"), "pressed")));
    Type("push");
    // Get returns a copy of the whole struct, so this shows that the edit reached the component
    // and not just a working copy.
    EXPECT_EQ(Get<OrvelEngine::UI::AnimationState>(button, "animationState").pressed, "push");
    // The untouched member must survive the write-back of the struct.
    EXPECT_EQ(Get<OrvelEngine::UI::AnimationState>(button, "animationState").normal, "");
}

TEST_F(InspectorTest, TheParticleBlockWritesItsMembersBackAndOnlyATouchedBlockIsAnEdit)
{
    GameObject* sparks = Entity("Sparks", {"ParticleContainer"});
    // Index 0 is the Transform that Entity gives the root, so the first named component is at 1.
    Component* container = sparks->GetComponents()[1];
    Inspect(sparks);
    ASSERT_TRUE(Open(container));
    Frame();
    // Drawing the open block for some frames must not count as an edit.
    EXPECT_FALSE(Undo::CanUndo());
    const float speed = Get<OrvelEngine::ParticleAttributes>(container, "particleAttributes").speed;
    // Six pixels at one unit a pixel, recorded as a single step.
    DragWidget(RowWidget(container, "particleAttributes", "##PA_Speed"), 6.0f);
    EXPECT_FLOAT_EQ(Get<OrvelEngine::ParticleAttributes>(container, "particleAttributes").speed, speed + 6.0f);
    EXPECT_EQ(Undo::instance->undoList.Count(), 1u);
    Undo::UndoLast();
    EXPECT_FLOAT_EQ(Get<OrvelEngine::ParticleAttributes>(container, "particleAttributes").speed, speed);
}

TEST_F(InspectorTest, TheSpritePickerLoadsByNameByDropAndClears)
{
    WriteSpriteFile("sprites/hero");
    WriteSpriteFile("sprites/boss");
    GameObject* icon = Entity("Icon", {"Image"});
    Image* image = icon->GetComponent<Image>();
    Inspect(icon);
    ASSERT_TRUE(Open(image));
    // ImGui hashes the full label, including the part after ## that is not shown, so the IDs need
    // the whole string.
    const ImGuiID field = RowWidget(image, "sprite", "##tags buffer");
    const ImGuiID change = RowWidget(image, "sprite", "Change##changing sprite");

    // Typed, then Return in the picker's own field.
    ASSERT_TRUE(ClickWidget(field));
    Type("sprites");
    // Type maps letters a to z only, so the slash needs a key press of its own.
    Chord({KeyCode::Slash});
    Type("hero");
    PressReturn();
    ASSERT_NE(image->GetSprite(), nullptr);
    // Compares pointers: loading the same name again must give the sprite already loaded.
    EXPECT_EQ(image->GetSprite(), Resources::Load<Sprite>("sprites/hero"));
    // The buffer is emptied once used. A leftover name would be loaded by the next Change.
    EXPECT_STREQ(OrvelEditor::Windows::spriteBuffer, "");

    // Return while typing elsewhere (here the entity's name) leaves the sprite alone.
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "##name")));
    PressReturn();
    EXPECT_EQ(image->GetSprite(), Resources::Load<Sprite>("sprites/hero"));

    // A file dropped from the project view names the asset without its folder or extension.
    DropFile(folder + "/assets/sprites/boss.dds", *Locate(field));
    // The drop only fills the buffer: .../assets/sprites/boss.dds becomes "sprites/boss". The
    // sprite itself changes with the click on Change.
    EXPECT_STREQ(OrvelEditor::Windows::spriteBuffer, "sprites/boss");
    ASSERT_TRUE(ClickWidget(change));
    EXPECT_EQ(image->GetSprite(), Resources::Load<Sprite>("sprites/boss"));

    // Change with nothing typed clears the sprite.
    ASSERT_TRUE(ClickWidget(change));
    EXPECT_EQ(image->GetSprite(), nullptr);
}

TEST_F(InspectorTest, OtherPickersIgnoreAnEmptyBufferAndEmptyTheFieldForAMissingName)
{
    // copy_file does not create folders, and without options it fails when the target already
    // exists, so the sounds folder must start without this file.
    std::filesystem::create_directories(std::string(folder) + "/assets/sounds");
    std::filesystem::copy_file(std::string(KM_SOURCE_DIR) + "/tests/data/tone441.ogg",
                               std::string(folder) + "/assets/sounds/tone.ogg");
    GameObject* speaker = Entity("Speaker", {"AudioSource"});
    Component* source = speaker->GetComponents()[1];
    const stde::shared_ptr<OrvelEngine::AudioClip> tone = Resources::Load<OrvelEngine::AudioClip>("sounds/tone");
    ASSERT_NE(tone, nullptr);
    // Set through the registry instead of the window, so the picker starts with a clip and an
    // empty buffer.
    source->get_type().get_property("clip").set_value(System::Reflection::instance(source), tone);
    Inspect(speaker);
    ASSERT_TRUE(Open(source));
    const ImGuiID change = RowWidget(source, "clip", "Change##changing audio");

    // Unlike the sprite picker, this one keeps its asset when nothing has been typed.
    ASSERT_TRUE(ClickWidget(change));
    EXPECT_EQ(Get<stde::shared_ptr<OrvelEngine::AudioClip>>(source, "clip"), tone);

    ASSERT_TRUE(ClickWidget(RowWidget(source, "clip", "##tags buffer")));
    Type("nothing");
    // No clip has the typed name, so the load gives null and that null is stored.
    ASSERT_TRUE(ClickWidget(change));
    EXPECT_EQ(Get<stde::shared_ptr<OrvelEngine::AudioClip>>(source, "clip"), nullptr);
}

TEST_F(InspectorTest, ComponentsAreAddedByNameAndRemovedThroughTheUndoHistory)
{
    GameObject* hero = Entity("Hero", {});
    Inspect(hero);

    // The filter ignores case.
    FilterComponents("rigid");
    // Lets the list be drawn once more with the complete filter before its text is read.
    Frame();
    const std::string listed = TextIn(*ComponentList()->DrawList);
    EXPECT_NE(listed.find("Rigidbody2D"), std::string::npos);
    EXPECT_EQ(listed.find("Transform"), std::string::npos);
    // First and last occurrence coincide, so the component is listed exactly once.
    EXPECT_EQ(listed.find("Rigidbody2D"), listed.rfind("Rigidbody2D"));
    ASSERT_TRUE(ClickWidget(Id(ComponentList()->ID, "Rigidbody2D"), ComponentList()));
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 1);
    EXPECT_EQ(Undo::instance->undoList.Last()->ToString(), "Add Component(Rigidbody2D) to Entity(Hero)");
    Undo::UndoLast();
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 0);
    Undo::RedoNext();
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 1);

    // A second component of a family held once is refused, and nothing is recorded for it.
    ASSERT_TRUE(ClickWidget(Id(ComponentList()->ID, "Rigidbody2D"), ComponentList()));
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 1);
    // The one entry is the redone add.
    EXPECT_EQ(Undo::instance->undoList.Count(), 1u);

    // Delete in the options menu of the hovered header.
    Component* body = hero->GetComponent<Rigidbody2D>();
    // A header's ID comes from the component's address, so body has to be the component the entity
    // holds now, after the undo and redo.
    ImGuiWindow* options = OptionsFor(body);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickWidget(Id(options->ID, "Delete"), options));
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 0);
    EXPECT_EQ(Undo::instance->undoList.Last()->ToString(), "Remove Component(Rigidbody2D) from Entity(Hero)");
    Undo::UndoLast();
    EXPECT_EQ(Count(hero, "Rigidbody2D"), 1);

    // The Transform cannot be deleted.
    options = OptionsFor(hero->transform());
    ASSERT_NE(options, nullptr);
    // The result of the click is left unchecked: whether or not the item is offered, the Transform
    // must stay.
    ClickWidget(Id(options->ID, "Delete"), options);
    EXPECT_NE(hero->transform(), nullptr);
    // The removal was undone, so the first add is the one entry left.
    EXPECT_EQ(Undo::instance->undoList.Count(), 1u);
}

TEST_F(InspectorTest, TheOptionsMenuOfATilemapChoosesItForPainting)
{
    GameObject* ground = Entity("Ground", {"Tilemap"});
    auto* tilemap = ground->GetComponent<OrvelEngine::Tilemaps::Tilemap>();
    ASSERT_NE(tilemap, nullptr);
    // Erasing is switched on first, to show that choosing a tilemap goes back to painting.
    editor().tilePainting.erase = true;
    Inspect(ground);
    ImGuiWindow* options = OptionsFor(tilemap);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickWidget(Id(options->ID, "Edit Tilemap"), options));
    EXPECT_EQ(EditorSystem::PaletteTarget(), tilemap);
    EXPECT_FALSE(editor().tilePainting.erase);
}

TEST_F(InspectorTest, TheNameTagsAndActiveFlagAreEditedInPlace)
{
    GameObject* hero = Entity("Hero", {});
    Inspect(hero);

    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "##name")));
    Type("x");
    // The letter lands after the existing name, as the click puts the cursor at its end.
    EXPECT_EQ(hero->name(), "Herox");

    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "Tags##for gameObject")));
    ImGuiWindow* tags = TopPopup();
    ASSERT_NE(tags, nullptr);
    const std::optional<ImVec2> addMenu = Locate(Id(tags->ID, "Add Tags##for gameObject"), tags);
    ASSERT_TRUE(addMenu.has_value());
    Click(*addMenu);
    ImGuiWindow* add = TopPopup();
    // Clicking the item must have opened a second popup above the tag list.
    ASSERT_NE(add, tags);
    ASSERT_TRUE(ClickWidget(Id(add->ID, "##tags buffer"), add));
    Type("enemy");
    PressReturn();
    EXPECT_TRUE(hero->HasTag("enemy"));
    EXPECT_STREQ(OrvelEditor::Windows::tagBuffer, "");

    // Delete Tag removes the tag last hovered in the list (a click on the list closes the Add menu).
    Click(ImVec2(tags->Pos.x + 3.0f, tags->Pos.y + 3.0f));
    // The tag's name appears twice in the ID, once as the entry's scope and once as the item in
    // it.
    const std::optional<ImVec2> item = Locate(Id(Id(tags->ID, "enemy"), "enemy"), tags);
    ASSERT_TRUE(item.has_value());
    Click(*item, KeyCode::MouseRight);
    ImGuiWindow* tagOptions = TopPopup();
    ASSERT_NE(tagOptions, tags);
    ASSERT_TRUE(ClickWidget(Id(tagOptions->ID, "Delete Tag"), tagOptions));
    EXPECT_FALSE(hero->HasTag("enemy"));
    // Neither the name typed here nor the tags go into the undo history, whereas a rename from the
    // Hierarchy's popup does.
    EXPECT_FALSE(Undo::CanUndo());
}

TEST_F(InspectorTest, AnInactiveEntityShowsItsNameAsTypedAndCannotBeRenamed)
{
    // The name and the tag hold printf conversions, which would come out garbled if they were used
    // as a format string.
    GameObject* odd = Entity("100%s", {});
    odd->AddTag("50%d");
    Inspect(odd);
    // The entity's own box sits directly in the panel's scope. The components' boxes share its
    // label but lie under their component's ID.
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "##Enable/Disable gameObject")));
    EXPECT_FALSE(odd->activeSelf());
    EXPECT_NE(ShownText().find("100%s"), std::string::npos);
    // The name is now plain text, so there is no field left to type into.
    EXPECT_FALSE(Locate(Id(Panel()->ID, "##name")).has_value());

    // The tag list still opens for an inactive entity.
    ASSERT_TRUE(ClickWidget(Id(Panel()->ID, "Tags##for gameObject")));
    EXPECT_NE(ShownText().find("50%d"), std::string::npos);
}

TEST_F(InspectorTest, AnEntityWithoutATransformIsShownAndEdited)
{
    // Built by hand, because Root and Entity give their entities a Transform.
    stde::shared_ptr<GameObject> bare(new GameObject("Bare", true));
    SceneManager::GetActiveScene()->AddRootGameObject(bare);
    bare->AddComponent(String("Camera"));
    ASSERT_EQ(bare->transform(), nullptr);
    // With no Transform in front, the camera is at index 0.
    Component* camera = bare->GetComponents()[0];
    Inspect(bare.get());
    EXPECT_NE(ShownText().find("Camera"), std::string::npos);
    ImGuiWindow* options = OptionsFor(camera);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickWidget(Id(options->ID, "Delete"), options));
    EXPECT_TRUE(bare->GetComponents().Count() == 0);
    // Draws the Inspector once more for an entity that has no components left.
    Frame();
}

TEST_F(InspectorTest, ADeadEntityLeavesTheWindowEmptyAndItsEditsCannotBeUndone)
{
    GameObject* hero = Entity("Hero", {"Rigidbody2D"});
    Rigidbody2D* body = hero->GetComponent<Rigidbody2D>();
    Inspect(hero);
    ASSERT_TRUE(Open(body));
    DragWidget(RowWidget(body, "mass", "##value"), 4.0f);
    ASSERT_EQ(Undo::instance->undoList.Count(), 1u);

    // The scene held the entity alive. The Inspector only observes it, so its reference expires.
    SceneManager::GetActiveScene()->RemoveRootGameObject(*hero);
    Frame();
    EXPECT_TRUE(inspector().inspected.expired());
    EXPECT_FALSE(Locate(Id(Panel()->ID, "Add Component")).has_value());
    // The entry can still describe itself, with the entity's name, after the entity is gone.
    EXPECT_EQ(Undo::instance->undoList.Last()->ToString(),
              "Set Property(mass) of Component(Rigidbody2D) on Entity(Hero)");
    // The step cannot be applied without its component. It is logged and dropped from the history,
    // so it does not block undoing.
    Undo::UndoLast();
    EXPECT_FALSE(Undo::CanUndo());
    EXPECT_NE(Log().find("Undo fault"), std::string::npos);
}
} // namespace EditorTests

namespace EditorTests
{
TEST(InspectorListTest, TheAddComponentListOffersWhatTheProgramCanMake)
{
    EXPECT_TRUE(Inspector::CanCreate("Rigidbody2D"));
    EXPECT_TRUE(Inspector::CanCreate("Health"));
    EXPECT_FALSE(Inspector::CanCreate("NoSuchComponent"));
    // Game names come from the script factory's list: one whose class is not in the program yet is
    // not offered.
    const GameScriptFactory::Entry* names = GameScriptFactory::Names();
    // Holds in both directions: a name with a create function must be offered, and one with a null
    // create must be refused.
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        EXPECT_EQ(Inspector::CanCreate(names[i].name), names[i].create != nullptr) << names[i].name;
}
} // namespace EditorTests
