/*
 * Adds helpers for screen tests to the level fixture: an animator with a clip of chosen length,
 * reading back shown text and saved records, and running many frames through Step. They are static
 * and keep no state, but the record helpers need Records::instance to exist.
 */
#pragma once
#include <string>

#include "core/Json.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Records.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/scripts/LevelFixture.h"

namespace ScreenTests
{
using OrvelEngine::GameObject;

// The level fixture for the scenes around the levels, with Texts, Images and animators that play a
// clip once.
class ScreensFixture : public GameScriptTests::LevelFixture
{
protected:
    // Animator on g playing, once, a clip of seconds length.
    static OrvelEngine::Animator* PlaysOnce(GameObject* g, float seconds)
    {
        // Controller and clip are built in code, so the clip's length is simply the given seconds.
        // The layer is complete before it is added.
        stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller(
            new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
        OrvelEngine::Animations::AnimatorClipInfo layer;
        layer.name = "Play";
        layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
        layer.clip->duration = seconds;
        controller->animatorClipInfos.Add(layer);
        OrvelEngine::Animator* animator = g->AddComponent<OrvelEngine::Animator>();
        animator->SetController(controller);
        return animator;
    }

    static OrvelEngine::UI::Text* TextOn(GameObject* g) { return g->AddComponent<OrvelEngine::UI::Text>(); }

    static std::string ShownText(GameObject* g)
    {
        // The graphic of g must be a Text, as the cast gives null for another kind.
        return dynamic_cast<OrvelEngine::UI::Text*>(g->graphic)->GetText();
    }

    static bool RecordTrue(const char* key)
    {
        rapidjson::Value& data = *OrvelEngine::Records::instance->data;
        // A missing key counts as false, and so does a value that is not the boolean true.
        return JsonHasMember(data, key) && JsonGetMember(data, key).IsTrue();
    }

    static int RecordInt(const char* key)
    {
        rapidjson::Value& data = *OrvelEngine::Records::instance->data;
        // -1 stands for a missing key, so a stored -1 looks the same.
        return JsonHasMember(data, key) ? JsonGetMember(data, key).GetInt() : -1;
    }

    // Frames of realDelta until seconds have passed.
    static void Run(float seconds, float realDelta = 0.05f)
    {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could turn 0.3 / 0.01
        // into 29 frames.
        const int frames = static_cast<int>(seconds / realDelta + 0.5f);
        for (int i = 0; i < frames; ++i)
            Step(realDelta);
    }
};
} // namespace ScreenTests
