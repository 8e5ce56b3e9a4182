#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "core/Debug.h"
#include "core/File.h"
#include "editor/windows/AnimationEditor.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::AnimationEditor;

// The editor with the Animation window shown, run from the test folder, where "assets/walk.anim"
// has an integer, a boolean, a fractional and a sprite-name key, and a binding without keys.
class AnimationEditorTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        HierarchyFixture::SetUp();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        File::WriteAllText(folder + "/assets/walk.anim", R"({"duration": 1, "bindings": [
            {"component": "Image", "field": "frame", "propertyType": "int",
             "keyframes": [{"time": 0, "value": 3}, {"time": 0.5, "value": true}]},
            {"component": "100%s", "field": "color.a", "propertyType": "float",
             "keyframes": [{"time": 0, "value": 0.25}, {"time": 1, "value": "ui/star"}]},
            {"component": "Image", "field": "none", "propertyType": "float", "keyframes": []}]})");
        animation().open = true;
        Frame();
        Show("Animation");
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static AnimationEditor& animation() { return *editor().windows.animationEditor; }
    static ImGuiWindow* View() { return PanelOf("Animation"); }
    static ImGuiWindow* Bindings()
    {
        for (ImGuiWindow* window : GImGui->Windows)
            if (window->Active && std::strstr(window->Name, "/BindingsEditor_") != nullptr)
                return window;
        return nullptr;
    }
    // The n-th keyframe button of the frame, counted from 1 over all rows.
    static ImGuiID Key(int n) { return Id(Id(Bindings()->ID, n), "##keyframe"); }
    static rapidjson::Value& Value(int binding, int key)
    {
        return animation().clip->bindings[static_cast<uint64_t>(binding)].keyframes[static_cast<uint64_t>(key)].value;
    }

    void LoadWalk()
    {
        std::snprintf(animation().path, 512, "%s", "walk");
        ASSERT_TRUE(ClickWidget(Id(View()->ID, "Load"), View()));
        ASSERT_NE(animation().clip, nullptr);
    }

    char previous[4096] = {};
};

TEST_F(AnimationEditorTest, LoadShowsTheBindingsAsTyped)
{
    EXPECT_NE(ShownText().find("noanimfileselected"), std::string::npos);
    EXPECT_EQ(Bindings(), nullptr);
    LoadWalk();
    EXPECT_NE(Bindings(), nullptr);
    const std::string shown = ShownText();
    EXPECT_NE(shown.find("walk"), std::string::npos);
    EXPECT_NE(shown.find("Image:frame"), std::string::npos);
    EXPECT_NE(shown.find("100%s:color.a"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Image:none"), std::string::npos);
}

TEST_F(AnimationEditorTest, EachKindOfKeyIsEditedInItsOwnWidget)
{
    LoadWalk();
    // The integer key: its popup's "+" steps 3 to 4, stores an integer and closes the popup.
    ASSERT_TRUE(ClickWidget(Key(1), Bindings()));
    ImGuiWindow* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ClickWidget(Id(Id(popup->ID, "0.000000"), "+"), popup));
    EXPECT_TRUE(Value(0, 0).IsInt());
    EXPECT_EQ(Value(0, 0).GetInt(), 4);
    EXPECT_EQ(TopPopup(), nullptr);

    // The boolean key, in the same row: one click on its box clears it.
    ASSERT_TRUE(ClickWidget(Key(2), Bindings()));
    popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ClickWidget(Id(popup->ID, "0.500000"), popup));
    EXPECT_TRUE(Value(0, 1).IsBool());
    EXPECT_FALSE(Value(0, 1).GetBool());
    EXPECT_EQ(Value(0, 0).GetInt(), 4) << "only the clicked key's popup opened";

    // A sprite name has no widget: the popup opens empty.
    ASSERT_TRUE(ClickWidget(Key(4), Bindings()));
    popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(animation().selectedKeyframe, &animation().clip->bindings[1].keyframes[1]);
    EXPECT_STREQ(Value(1, 1).GetString(), "ui/star");
}

TEST_F(AnimationEditorTest, ANumberTypedIntoAKeyIsTakenWholeWhenReturnEndsIt)
{
    LoadWalk();
    // The float key 0.25: all of its text replaced by typing 12.5, one key a frame.
    ASSERT_TRUE(ClickWidget(Key(3), Bindings()));
    ImGuiWindow* popup = TopPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ClickWidget(Id(popup->ID, "0.000000"), popup));
    Chord({KeyCode::LeftControl, KeyCode::A});
    for (KeyCode key : {KeyCode::Num1, KeyCode::Num2, KeyCode::Period, KeyCode::Num5})
    {
        Chord({key});
        ASSERT_NE(TopPopup(), nullptr) << "the popup closed before the number was whole";
    }
    PressReturn();
    EXPECT_EQ(TopPopup(), nullptr);
    ASSERT_TRUE(Value(1, 0).IsDouble());
    EXPECT_EQ(Value(1, 0).GetDouble(), 12.5);
}

TEST_F(AnimationEditorTest, LoadDropsTheEditsAndTheOpenKeyframe)
{
    LoadWalk();
    ASSERT_TRUE(ClickWidget(Key(1), Bindings()));
    ASSERT_NE(animation().selectedKeyframe, nullptr);
    Value(0, 0).SetInt(9);
    // Loaded while the key's popup stays open: the popup must not reach into the released clip.
    animation().Load();
    EXPECT_EQ(animation().selectedKeyframe, nullptr);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(Value(0, 0).GetInt(), 3);

    // Not JSON: reported, and the clip stays.
    const OrvelEngine::AnimationClip* kept = animation().clip.get();
    File::WriteAllText(folder + "/assets/bad.anim", "{\"bindings\": [");
    std::snprintf(animation().path, 512, "%s", "bad");
    OrvelEngine::Debug::instance->logText.clear();
    animation().Load();
    EXPECT_NE(Log().find("AnimationClip: assets/bad.anim is not valid JSON"), std::string::npos) << Log();
    EXPECT_EQ(animation().clip.get(), kept);
}
} // namespace EditorTests
