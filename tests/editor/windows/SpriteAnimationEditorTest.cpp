#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "core/File.h"
#include "core/Json.h"
#include "editor/windows/SpriteAnimationEditor.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/AnimatedImage.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::SpriteAnimationEditor;
using OrvelEngine::UI::AnimatedImage;

// The editor with the Sprite Animation window shown, run from the test folder.
class SpriteAnimationEditorTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        HierarchyFixture::SetUp();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        sprite().open = true;
        Frame();
        Show("Sprite Animation");
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static SpriteAnimationEditor& sprite() { return *editor().windows.spriteAnimationEditor; }
    static ImGuiWindow* View() { return PanelOf("Sprite Animation"); }
    static ImGuiID Widget(const char* label) { return Id(View()->ID, label); }

    // A selected entity with a sheet of 4 by 2 cells.
    AnimatedImage* SelectedSheet()
    {
        GameObject* entity = Entity("Runner", {"AnimatedImage"});
        AnimatedImage* image = entity->GetComponent<AnimatedImage>();
        image->SetCols(4);
        image->SetRows(2);
        hierarchy().selection = stde::observer_ptr<GameObject>(entity->SharedFromThis());
        Frame();
        return image;
    }

    char previous[4096] = {};
};

TEST_F(SpriteAnimationEditorTest, SaveWritesOneDiscreteKeyPerFrameInPlayingOrder)
{
    struct Case
    {
        int start, end;
        std::vector<int> values;
    };
    for (const Case& c : {Case{0, 3, {0, 1, 2, 3}}, Case{5, 2, {5, 4, 3, 2}}, Case{4, 4, {4}}})
    {
        sprite().startFrame = c.start;
        sprite().endFrame = c.end;
        ASSERT_TRUE(ClickWidget(Widget("Save"), View()));
        String text;
        ASSERT_TRUE(File::TryReadAllText(folder + "/assets/sandbox.anim", text));
        const rapidjson::Document clip = JsonParse(text);
        EXPECT_STREQ(clip.MemberBegin()->name.GetString(), "loop");
        EXPECT_EQ(clip["duration"].GetDouble(), c.values.size() == 4 ? 0.10000000894069672 : 0.0);
        const rapidjson::Value& binding = clip["bindings"][0];
        EXPECT_STREQ(binding["component"].GetString(), "AnimatedImage");
        EXPECT_STREQ(binding["propertyType"].GetString(), "int");
        const rapidjson::Value& keys = binding["keyframes"];
        ASSERT_EQ(keys.Size(), c.values.size());
        const double times[] = {0.0, 0.03333333507180214, 0.06666667014360428, 0.10000000894069672};
        for (rapidjson::SizeType i = 0; i < keys.Size(); ++i)
        {
            EXPECT_EQ(keys[i]["time"].GetDouble(), times[i]);
            EXPECT_EQ(keys[i]["value"].GetInt(), c.values[i]);
            EXPECT_STREQ(keys[i]["curve"].GetString(), "discrete");
        }
    }
}

TEST_F(SpriteAnimationEditorTest, TheFrameRateStaysAtOneOrMore)
{
    sprite().fps = 1;
    const std::optional<ImVec2> minus = Locate(Id(Id(View()->ID, "FPS"), "-"), View());
    ASSERT_TRUE(minus);
    Click(*minus);
    Click(*minus);
    EXPECT_EQ(sprite().fps, 1);
    EXPECT_EQ(sprite().frameTime, 1.0f);
    sprite().endFrame = 2;
    const rapidjson::Document clip = sprite().ToJson();
    EXPECT_EQ(clip["duration"].GetDouble(), 2.0);
}

TEST_F(SpriteAnimationEditorTest, TheSavedClipIsPlayedByAnAnimator)
{
    AnimatedImage* image = SelectedSheet();
    sprite().startFrame = 0;
    sprite().endFrame = 3;
    std::snprintf(sprite().path, 512, "%s", "assets/made/run.anim");
    ASSERT_TRUE(ClickWidget(Widget("Save"), View()));
    File::WriteAllText(folder + "/assets/made/runner.controller",
                       R"({"animatorClipInfos": [{"name": "Run", "clip": "made/run"}]})");
    OrvelEngine::Animator* animator = image->gameObject->AddComponent<OrvelEngine::Animator>();
    animator->SetController(OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("made/runner"));
    animator->OnEnable();
    std::vector<int> shown{image->GetFrame()};
    for (int step = 0; step < 5; ++step)
    {
        OrvelEngine::Time::instance->deltaTime = 0.034f;
        animator->OnUpdate();
        if (image->GetFrame() != shown.back())
            shown.push_back(image->GetFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SpriteAnimationEditorTest, ThePreviewStepsTheSelectedImageAndStopsAtTheEnd)
{
    EXPECT_EQ(ShownText().find("Test"), std::string::npos) << "no selection, no preview";
    AnimatedImage* image = SelectedSheet();
    sprite().startFrame = 0;
    sprite().endFrame = 3;
    ASSERT_TRUE(ClickWidget(Widget("Play"), View()));
    std::vector<int> shown{image->GetFrame()};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sprite().playing && std::chrono::steady_clock::now() < deadline)
    {
        Frame();
        if (image->GetFrame() != shown.back())
            shown.push_back(image->GetFrame());
    }
    EXPECT_FALSE(sprite().playing);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}
} // namespace EditorTests
