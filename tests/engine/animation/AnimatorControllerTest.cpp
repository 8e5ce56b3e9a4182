/*
 * Turns controller files into an ordered list of layers and compares names, clips and index
 * lookups with what the file held. Tests write an asset first, then load it through the resource
 * cache or construct the controller straight from its path. Damaged or odd input is expected to
 * give a controller with no layers, not a missing controller.
 */
#include <string>
#include <vector>

#include "tests/engine/animation/AnimationFixture.h"

namespace AnimationTests
{
class AnimatorControllerTest : public AnimationFixture
{
};

TEST_F(AnimatorControllerTest, ReadsLayersInOrderWithTheirClipsFromTheCache)
{
    WriteAsset("fx/a.anim", R"({"duration": 1})");
    WriteAsset("fx/b.anim", R"({"duration": 2})");
    // The entries cover a clip, no clip, a repeated name, a clip without a file and an element
    // that is no object. Even the bare 5 takes a slot, so an index equals the position in the
    // file.
    WriteAsset("fx/hero.controller", R"({"version": 2, "animatorClipInfos": [
        {"name": "Play", "clip": "fx/a", "speed": 3},
        {"name": "Idle"},
        {"name": "Play", "clip": "fx/b"},
        {"name": "Broken", "clip": "fx/none"},
        5]})");
    const stde::shared_ptr<AnimatorController> controller = Resources::Load<AnimatorController>("fx/hero");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->path, "fx/hero.controller");
    EXPECT_EQ(controller->GetName(), "fx/hero");
    ASSERT_EQ(controller->animatorClipInfos.Count(), 5u);

    struct Layer
    {
        const char* name;
        const char* clip; // the clip's name; null for none
    };
    const std::vector<Layer> layers = {
        {"Play", "fx/a"}, {"Idle", nullptr}, {"Play", "fx/b"}, {"Broken", nullptr}, {"", nullptr}};
    for (uint64_t i = 0; i < layers.size(); ++i)
    {
        const OrvelEngine::Animations::AnimatorClipInfo& layer = controller->animatorClipInfos[i];
        EXPECT_EQ(layer.name, layers[i].name) << i;
        // Equal pointers mean that the layer holds the very clip a second load returns, not a
        // copy.
        if (layers[i].clip == nullptr)
            EXPECT_EQ(layer.clip, nullptr) << i;
        else
            EXPECT_EQ(layer.clip, Resources::Load<AnimationClip>(layers[i].clip)) << i;
    }

    struct Lookup
    {
        const char* name;
        int index;
    };
    // "Play" stands at 0 and 2 and the first wins; case counts, and an empty name finds the
    // nameless layer at 4.
    const std::vector<Lookup> lookups = {{"Play", 0}, {"Idle", 1}, {"Broken", 3}, {"", 4}, {"play", -1}, {"Run", -1}};
    for (const Lookup& lookup : lookups)
        EXPECT_EQ(controller->IndexOf(lookup.name), lookup.index) << lookup.name;
}

TEST_F(AnimatorControllerTest, FilesWithoutALayerListHaveNoLayers)
{
    for (const char* text : {"{}", R"({"animatorClipInfos": {"name": "Play"}})", "[]"})
    {
        WriteAsset("none.controller", text);
        const AnimatorController controller("assets/none.controller");
        EXPECT_EQ(controller.animatorClipInfos.Count(), 0u) << text;
        EXPECT_EQ(controller.IndexOf(""), -1) << text;
    }
}

TEST_F(AnimatorControllerTest, AnUnreadableFileAssertsAndLeavesNoLayers)
{
    // The constructor takes the full path with folder and extension, while Resources::Load takes
    // the bare name.
    const AnimatorController controller("assets/gone.controller");
    EXPECT_EQ(TakeLog(), "Assertion in core/Debug.cpp line 24: AnimatorController: assets/gone.controller cannot read file");
    EXPECT_EQ(controller.animatorClipInfos.Count(), 0u);
}

TEST_F(AnimatorControllerTest, MalformedJsonIsAFailedLoadThatLeavesNoLayers)
{
    WriteAsset("broken.controller", R"({"animatorClipInfos": [)");
    const stde::shared_ptr<AnimatorController> controller = Resources::Load<AnimatorController>("broken");
    // The text is 23 characters long, so offset 23 is its end, where a value or a closing bracket
    // was due.
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading AnimatorController: assets/broken.controller\n"
                         "ERROR____ : JSON Parsing error in assets/broken.controller at line 1, offset 23: Invalid "
                         "value.\n"
                         "ERROR____ : Failed to load AnimatorController \"assets/broken.controller\": invalid JSON.\n");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->animatorClipInfos.Count(), 0u);
}
} // namespace AnimationTests
