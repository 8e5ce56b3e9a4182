/*
 * Checks how a field's type leads to its editor, and how edits and dropped files reach the field.
 * RegisterFieldEditors fills a table keyed by type name, which the first test compares with the
 * expected functions. The path test calls ToAssetRelative directly, while the list tests work
 * through the Inspector with simulated clicks, drags and file drops. ScoreBoard supplies the list
 * property for them, registered with RTTR so that the Inspector can find it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <rttr/registration>

#include "core/Color.h"
#include "editor/windows/FieldEditors.h"
#include "editor/windows/FilePathDrop.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleAttributes.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Font.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"
#include "engine/scene/Prefab.h"
#include "tests/editor/windows/InspectorFixture.h"

namespace FieldEditorTests
{
// A component with a list, which no engine component has.
class ScoreBoard : public OrvelEngine::Component
{
    // Lets RTTR report the type ScoreBoard for an object held through a Component pointer, which
    // is how its registered property is found.
    RTTR_ENABLE(OrvelEngine::Component)

public:
    explicit ScoreBoard(OrvelEngine::GameObject* owner) : Component(owner) {}
    stde::shared_ptr<Component> Clone(OrvelEngine::GameObject&) override { return nullptr; }

    const std::vector<int>& GetScores() const { return scores; }
    // Counts its calls, so that a test can tell an edit made through the property from a direct
    // write to the list.
    void SetScores(const std::vector<int>& value)
    {
        scores = value;
        ++stored;
    }

    std::vector<int> scores;
    int stored = 0; // calls of the setter
};
} // namespace FieldEditorTests

// Registered with a getter and a setter, so a write by reflection passes through SetScores and is
// counted.
RTTR_REGISTRATION
{
    rttr::registration::class_<FieldEditorTests::ScoreBoard>("ScoreBoard")
        .property("scores", &FieldEditorTests::ScoreBoard::GetScores, &FieldEditorTests::ScoreBoard::SetScores);
}

namespace FieldEditorTests
{
using namespace OrvelEditor::Windows;
using System::Reflection::TypeInfo;

TEST(FieldEditorsTest, EachEditedTypeReachesItsOwnEditorAndNoOtherTypeReachesOne)
{
    RegisterFieldEditors();
    struct Case
    {
        TypeInfo type;
        FieldEditor editor;
    };
    const Case cases[] = {
        {TypeInfo::get<int>(), &EditInt},
        {TypeInfo::get<float>(), &EditFloat},
        {TypeInfo::get<bool>(), &EditBool},
        {TypeInfo::get<OrvelEngine::Vector2>(), &EditVector2},
        {TypeInfo::get<String>(), &EditString},
        {TypeInfo::get<OrvelEngine::Color>(), &EditColor},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::Sprite>>(), &EditSprite},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::AudioClip>>(), &EditAudioClip},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::PhysicsMaterial>>(), &EditPhysicsMaterial},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::Font>>(), &EditFont},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::Animations::AnimatorController>>(), &EditAnimatorController},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::Prefab>>(), &EditPrefab},
        {TypeInfo::get<OrvelEngine::ParticleAttributes>(), &EditParticleAttributes},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::AnimationClip>>(), nullptr},
        {TypeInfo::get<stde::shared_ptr<OrvelEngine::Texture2D>>(), nullptr},
        {TypeInfo::get<OrvelEngine::Vector2Int>(), nullptr},
        {TypeInfo::get<double>(), nullptr},
    };
    for (const Case& c : cases)
    {
        const String name = System::Reflection::GetTypeName(c.type);
        // Stays null when the name has no entry, which is what the last four cases expect.
        FieldEditor found = nullptr;
        FieldEditors().TryGetValue(name, found);
        EXPECT_EQ(found, c.editor) << name;
    }
    // Thirteen cases name an editor, so this count shows that the table holds nothing beyond them.
    // Registering a second time must not add entries.
    EXPECT_EQ(FieldEditors().Count(), 13u);
    RegisterFieldEditors();
    EXPECT_EQ(FieldEditors().Count(), 13u);
}

TEST(FieldEditorsTest, ADroppedPathIsTakenRelativeToTheAssetFolder)
{
    // The working directory's own name holds the marker: only the part below it counts.
    const std::filesystem::path before = std::filesystem::current_path();
    // A writable array, because mkdtemp puts the generated name in place of the X's. Cutting at
    // the first "assets" would go wrong here: "/tmp/myassets-abc123/assets/ui/a.dds" would become
    // "assets-abc123/assets/ui/a.dds".
    char pattern[] = "/tmp/myassets-XXXXXX";
    const std::filesystem::path work = mkdtemp(pattern);
    std::filesystem::current_path(work);
    struct Case
    {
        String path;
        const char* marker;
        const char* expected;
    };
    // In order: a plain path, backslashes turned into slashes, a marker deeper than the asset
    // folder that drops "assets/" as well, and a path outside the working directory, which is
    // still cut at its marker.
    const Case cases[] = {
        {String(work.string()) + "/assets/sprites/hero.dds", "assets", "assets/sprites/hero.dds"},
        {String(work.string()) + "\\assets\\sprites\\hero.dds", "assets", "assets/sprites/hero.dds"},
        {String(work.string()) + "/assets/movra/Tiles/grass.tile", "movra", "movra/Tiles/grass.tile"},
        {"/elsewhere/assets/ui/button.dds", "assets", "assets/ui/button.dds"},
    };
    for (const Case& c : cases)
    {
        String path = c.path;
        ToAssetRelative(path, c.marker);
        EXPECT_EQ(path, c.expected) << c.path;
    }
    // The directory is left before it is removed, and later tests get the old one back. The loop
    // uses EXPECT, so a failed case does not skip this.
    std::filesystem::current_path(before);
    std::filesystem::remove_all(work);
}
} // namespace FieldEditorTests

namespace EditorTests
{
using FieldEditorTests::ScoreBoard;

class ListFieldTest : public InspectorFixture
{
};

TEST_F(ListFieldTest, AListIsEditedElementByElementGrowsAndShrinksThroughItsSetter)
{
    GameObject* board = Root("Board");
    stde::shared_ptr<OrvelEngine::Component> owned(new ScoreBoard(board));
    board->AttachComponent(owned);
    auto* scores = static_cast<ScoreBoard*>(owned.get());
    // Written past the setter, as starting data.
    scores->scores = {3, 5};
    Inspect(board);
    ASSERT_TRUE(Open(scores));
    // The header shows the count; its ID holds only the name.
    const ImGuiID node = Id(RowScope(scores, "scores"), "scores (2)###scores");
    ASSERT_TRUE(ClickWidget(node));
    // Reset so that the count checked below comes from the drag alone.
    scores->stored = 0;

    // Elements count from 0, so this is the 5, and ten pixels to the right add 10. A drag may
    // store on several frames, hence a check for more than zero calls instead of an exact number.
    DragWidget(Id(Id(node, 1), "##value"), 10.0f);
    EXPECT_EQ(scores->scores, (std::vector<int>{3, 15}));
    EXPECT_GT(scores->stored, 0);

    // The ID in node was built with a count of 2 but still fits as the list changes size, because
    // ImGui takes only the part from "###" on. A new element starts at 0, and "-" removes the last
    // one.
    ASSERT_TRUE(ClickWidget(Id(node, "+")));
    EXPECT_EQ(scores->scores, (std::vector<int>{3, 15, 0}));
    ASSERT_TRUE(ClickWidget(Id(node, "-")));
    ASSERT_TRUE(ClickWidget(Id(node, "-")));
    EXPECT_EQ(scores->scores, (std::vector<int>{3}));
}

TEST_F(ListFieldTest, AFolderDropKeepsItsWholePathAndAFileLosesItsExtension)
{
    File::WriteAllText(folder + "/assets/animations/walk.anim", "{}");
    GameObject* hero = Entity("Hero", {"Animator"});
    // The entity has a component of its own at index 0, so the requested one comes second.
    OrvelEngine::Component* animator = hero->GetComponents()[1];
    Inspect(hero);
    ASSERT_TRUE(Open(animator));
    const std::optional<ImVec2> field = Locate(RowWidget(animator, "controller", "##tags buffer"));
    ASSERT_TRUE(field.has_value());
    // "assets/" is cut from both drops. The folder has no extension to lose, while "walk.anim"
    // becomes "walk".
    DropFile(folder + "/assets/animations", *field);
    EXPECT_STREQ(OrvelEditor::Windows::animatorControllerBuffer, "animations");
    DropFile(folder + "/assets/animations/walk.anim", *field);
    EXPECT_STREQ(OrvelEditor::Windows::animatorControllerBuffer, "animations/walk");
}
} // namespace EditorTests
