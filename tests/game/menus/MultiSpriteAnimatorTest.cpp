/*
 * Checks a component that switches an object between named sprite layers, each with a sprite, a
 * grid and a first frame, and puts the animator on the layer of the same name. Character builds
 * the image, the animator and two layers and runs a frame, after which a test calls Play and reads
 * the image and animator back. The JSON tests call OnSerialize and OnDeserialize directly on a
 * component with neither image nor animator, since the layer data alone is involved.
 */
#include "core/Json.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Sprite.h"
#include "engine/ui/AnimatedImage.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
using Layer = MultiSpriteAnimator::SpriteLayer;

class MultiSpriteAnimatorTest : public MenuFixture
{
protected:
    MultiSpriteAnimatorTest()
    {
        OrvelEngine::Resources::Instantiate();
        // The writer test depends on this folder: a sprite from assets/chars/idle.png is expected
        // in the JSON as chars/idle, without the folder and the extension.
        OrvelEngine::Resources::SetResourcesFolder("assets");
        // Sprites whose sheets do not exist keep their names, which is all the writer needs.
        idle = stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite("assets/chars/idle.png"));
        knockback = stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite("assets/chars/knockback.png"));
        // Drops whatever was logged during setup, so that a test can compare the log exactly.
        TakeLog();
    }
    ~MultiSpriteAnimatorTest() override { OrvelEngine::Resources::Destroy(); }

    // A character with an image of the given kind, an animator with the layers "Idle" and
    // "Knockback" (one second each) and a multi-sprite animator holding both sheets.
    template <class ImageKind>
    MultiSpriteAnimator* Character()
    {
        GameObject* g = Root("Character");
        g->AddComponent<ImageKind>();
        controller = stde::shared_ptr<OrvelEngine::Animations::AnimatorController>(
            new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
        // The names must equal the keys given to spriteLayers below, because Play uses one name
        // for both the sprite layer and the animator layer.
        for (const char* name : {"Idle", "Knockback"})
        {
            OrvelEngine::Animations::AnimatorClipInfo info;
            info.name = name;
            info.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
            // One second long, so the half-second Step in the restart test stays inside the clip.
            info.clip->duration = 1.0f;
            controller->animatorClipInfos.Add(info);
        }
        animator = g->AddComponent<OrvelEngine::Animator>();
        animator->SetController(controller);
        MultiSpriteAnimator* m = g->AddComponent<MultiSpriteAnimator>();
        // The values are sprite, rows, columns and first frame: Idle is a 2 by 4 sheet that begins
        // at frame 1, Knockback a 1 by 3 sheet that begins at frame 2.
        m->spriteLayers.Add("Idle", Layer{idle, 2, 4, 1});
        m->spriteLayers.Add("Knockback", Layer{knockback, 1, 3, 2});
        // The component must have started before it is handed out, as the tests go on to use its
        // image pointer, which is null in a copy that has not started.
        Load();
        Step();
        TakeLog();
        return m;
    }

    stde::shared_ptr<OrvelEngine::Sprite> idle, knockback;
    stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller;
    OrvelEngine::Animator* animator = nullptr;
};

TEST_F(MultiSpriteAnimatorTest, PlayOnAnAnimatedImageSetsSheetGridFrameAndAnimatorLayer)
{
    MultiSpriteAnimator* m = Character<OrvelEngine::UI::AnimatedImage>();
    // The cast holds because Character was asked for an AnimatedImage; with a plain Image it would
    // be invalid.
    auto* sheet = static_cast<OrvelEngine::UI::AnimatedImage*>(m->image);
    m->Play("Knockback");
    EXPECT_EQ(sheet->GetSprite(), knockback);
    EXPECT_EQ(sheet->GetRows(), 1);
    EXPECT_EQ(sheet->GetCols(), 3);
    EXPECT_EQ(sheet->GetFrame(), 2);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Knockback");

    // Playing it again restarts the animator and the frame.
    sheet->SetFrame(0);
    // By now the frame has been set to 0 and the animator has moved on by half a second. The
    // second Play has to undo both, although its layer is the current one.
    Step(0.5f);
    m->Play("Knockback");
    EXPECT_EQ(sheet->GetFrame(), 2);
    EXPECT_FLOAT_EQ(animator->time, 0.0f);
}

TEST_F(MultiSpriteAnimatorTest, PlayOnAPlainImageSwapsOnlyTheSpriteAndUnknownNamesChangeNothing)
{
    MultiSpriteAnimator* m = Character<OrvelEngine::UI::Image>();
    m->Play("Idle");
    EXPECT_EQ(m->image->GetSprite(), idle);
    // An unknown name is ignored as a whole: the sprite and the animator layer both stay on Idle,
    // and nothing is logged.
    m->Play("Missing");
    EXPECT_EQ(m->image->GetSprite(), idle);
    EXPECT_EQ(animator->GetCurrentLayerName(), "Idle");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(MultiSpriteAnimatorTest, LayerWithoutASpriteKeepsTheImageSprite)
{
    MultiSpriteAnimator* m = Character<OrvelEngine::UI::AnimatedImage>();
    m->Play("Idle");
    // Added after the component has started, and with no animator layer to match. Play still finds
    // it and sets the grid, taking the rows from 2 to 5, while the null sprite leaves the old one
    // in place.
    m->spriteLayers.Add("Blank", Layer{nullptr, 5, 6, 7});
    m->Play("Blank");
    EXPECT_EQ(m->image->GetSprite(), idle);
    EXPECT_EQ(static_cast<OrvelEngine::UI::AnimatedImage*>(m->image)->GetRows(), 5);
}

TEST_F(MultiSpriteAnimatorTest, WritesEachLayerInMemberOrderAndNullForAMissingSprite)
{
    MultiSpriteAnimator* m = Root("Writer")->AddComponent<MultiSpriteAnimator>();
    m->spriteLayers.Add("Idle", Layer{idle, 2, 4, 1});
    m->spriteLayers.Add("Blank", Layer{nullptr, 0, 1, 0});
    // The document already holds a member, as the component adds its layers to an existing object
    // of fields.
    rapidjson::Document fields = JsonParse("{\"isEnabled\": true}");
    m->OnSerialize(fields);

    rapidjson::Value& layers = JsonGetMember(fields, "spriteLayers");
    ASSERT_TRUE(layers.IsObject());
    // The exact text fixes the order of the four members as well as the form of the sprite's path.
    EXPECT_EQ(std::string(JsonToString(JsonGetMember(layers, "Idle"))),
              "{\n  \"sprite\": \"chars/idle\",\n  \"rows\": 2,\n  \"cols\": 4,\n  \"initialFrame\": 1\n}");
    EXPECT_EQ(std::string(JsonToString(JsonGetMember(layers, "Blank"))),
              "{\n  \"sprite\": null,\n  \"rows\": 0,\n  \"cols\": 1,\n  \"initialFrame\": 0\n}");
    EXPECT_EQ(layers.MemberCount(), 2u);
}

TEST_F(MultiSpriteAnimatorTest, ReadsLayersWithMissingNumbersAsZeroAndKeepsTheFirstOfARepeatedName)
{
    MultiSpriteAnimator* m = Root("Reader")->AddComponent<MultiSpriteAnimator>();
    // Fields without a spriteLayers member are accepted and leave the layers empty.
    m->OnDeserialize(JsonParse("{\"isEnabled\": true}"));
    EXPECT_EQ(m->spriteLayers.Count(), 0u);

    // The first Idle lacks rows, and Run has nothing but rows. RapidJSON keeps both members named
    // Idle, so the component itself has to choose: rows stays 0 from the first one and does not
    // become 9.
    m->OnDeserialize(JsonParse("{\"spriteLayers\": {"
                               "\"Idle\": {\"sprite\": null, \"cols\": 4, \"initialFrame\": 1},"
                               "\"Run\": {\"rows\": 3},"
                               "\"Idle\": {\"rows\": 9}}}"));
    // The assertion guards the lookups by name that follow, and the count of two shows that the
    // repeated Idle added no third layer.
    ASSERT_EQ(m->spriteLayers.Count(), 2u);
    const Layer read = m->spriteLayers.At("Idle");
    EXPECT_EQ(read.sprite, nullptr);
    EXPECT_EQ(read.rows, 0);
    EXPECT_EQ(read.cols, 4);
    EXPECT_EQ(read.initialFrame, 1);
    EXPECT_EQ(m->spriteLayers.At("Run").rows, 3);
    EXPECT_EQ(TakeLog(), "WARNING__ : MultiSpriteAnimator on Reader: sprite layer Idle appears twice; the first one is kept\n");
}

TEST_F(MultiSpriteAnimatorTest, CloneCopiesTheLayersButNotTheCaches)
{
    // Character has run a frame, so the original's image and animator are set and the null checks
    // below really test the copy.
    MultiSpriteAnimator* m = Character<OrvelEngine::UI::Image>();
    GameObject* other = Root("Other");
    stde::shared_ptr<OrvelEngine::Component> copy = m->Clone(*other);
    auto* cloned = dynamic_cast<MultiSpriteAnimator*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->spriteLayers.Count(), 2u);
    EXPECT_EQ(cloned->spriteLayers.At("Idle").sprite, idle);
    // The copy belongs to another object, so keeping these pointers would make it drive the
    // original's image and animator.
    EXPECT_EQ(cloned->image, nullptr);
    EXPECT_EQ(cloned->animator, nullptr);
}
} // namespace MenuTests
