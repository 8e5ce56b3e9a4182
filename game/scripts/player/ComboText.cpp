/*
 * Animates the combo counter and shows a phrase with a sound for the combo tier reached. Pop makes
 * the label opaque and starts a grow-and-shrink, ShowTier chooses the phrase, and Update advances
 * the scale and the fade on one shared clock, AnimationTime. The label's alpha also decides
 * whether a phrase may stay: once it is near zero, Update hides the phrase. A phrase shown while
 * the label is transparent therefore needs a Pop before the next Update.
 */
#include "game/scripts/player/ComboText.h"

#include <algorithm>
#include <string>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Vector2.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"

stde::observer_ptr<ComboText> ComboText::instance;

namespace
{
OrvelEngine::UI::Text* TextOf(OrvelEngine::GameObject* g)
{
    return g != nullptr ? dynamic_cast<OrvelEngine::UI::Text*>(g->graphic) : nullptr;
}

float Clamp01(float t)
{
    return std::min(1.0f, std::max(0.0f, t));
}
} // namespace

ComboText::ComboText(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ComboText::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ComboText::Awake()
{
    // 0 stands for no tier shown yet, so the first tier with a nonzero threshold counts as new.
    ShownThreshold = 0;
    AnimationTime = 0.0f;
    Popping = false;
    Fading = false;
    PopGrown = false;
    ShownPhrase = nullptr;
    PhraseText = nullptr;
    instance = observer_from_this<ComboText>();
}

void ComboText::Start()
{
    Label = TextOf(gameObject);
    if (Label != nullptr)
    {
        const OrvelEngine::Color current = Label->GetColor();
        // Keeps the scene's colour but starts invisible; Pop later raises only the alpha.
        LabelColor = OrvelEngine::Color(current.r, current.g, current.b, 0.0f);
        Label->SetColor(LabelColor);
    }
    for (int k = 0; k < TierCount; ++k)
    {
        // Names count from 1 while the array counts from 0: "ComboPhrase1" lands in Phrases[0]. A
        // missing phrase stays null and its tier can still play its sound.
        OrvelEngine::Transform* phrase = gameObject->transform()->Find("ComboPhrase" + std::to_string(k + 1));
        Phrases[k] = phrase != nullptr ? phrase->gameObject : nullptr;
    }
    ComboAudio = gameObject->GetComponent<OrvelEngine::AudioSource>();
    if (ComboAudio != nullptr)
        ComboAudio->SetVolume(2.0f);
}

void ComboText::Pop()
{
    // Restarts the animation from any state, so a hit during a fade cancels it and brings the
    // label back at full alpha and normal size.
    Popping = true;
    Fading = false;
    PopGrown = false;
    AnimationTime = 0.0f;
    LabelColor.a = 1.0f;
    if (Label != nullptr)
        Label->SetColor(LabelColor);
    gameObject->transform()->SetLocalScale(OrvelEngine::Vector2(1.0f, 1.0f));
}

void ComboText::HideShownPhrase()
{
    if (ShownPhrase != nullptr)
        ShownPhrase->SetActive(false);
    // The alpha goes back to 1 so that a phrase hidden halfway through a fade is opaque the next
    // time it is shown.
    PhraseColor.a = 1.0f;
    if (PhraseText != nullptr)
        PhraseText->SetColor(PhraseColor);
}

void ComboText::ShowTier(int combo)
{
    // Thresholds, sounds and Phrases share one index, so a new tier needs an entry at the same
    // place in all three.
    const int thresholds[TierCount] = {ComboThreshold1, ComboThreshold2, ComboThreshold3, ComboThreshold4,
                                       ComboThreshold5};
    const stde::shared_ptr<OrvelEngine::AudioClip>* sounds[TierCount] = {&OverkillSFX, &BulletShowtimeSFX,
                                                                         &BulletHellSFX, &ComboQueenSFX, &HOESFX};
    // Searches from the top tier down, which needs rising thresholds. With 10, 20, 30, 40 and 50,
    // a combo of 25 stops at index 1, the tier of 20.
    int tier = TierCount - 1;
    while (tier >= 0 && combo < thresholds[tier])
        --tier;
    if (tier < 0)
    {
        HideShownPhrase();
        return;
    }
    // Further hits within the same tier leave the phrase alone and do not restart its sound.
    if (thresholds[tier] == ShownThreshold)
        return;
    // Must run before the members are reassigned, since it works on the old phrase and its text.
    HideShownPhrase();
    ShownPhrase = Phrases[tier];
    ShownThreshold = thresholds[tier];
    PhraseText = TextOf(ShownPhrase);
    if (PhraseText != nullptr)
        PhraseColor = PhraseText->GetColor();
    if (ComboAudio != nullptr && *sounds[tier] != nullptr)
    {
        ComboAudio->SetClip(*sounds[tier]);
        ComboAudio->Play();
    }
    if (ShownPhrase != nullptr)
        ShownPhrase->SetActive(true);
}

void ComboText::Update()
{
    // A pop takes 0.4 seconds to reach 1 at rate 2.5, a fade one second. The last step may pass 1,
    // which is why the fade clamps it.
    if (AnimationTime < 1.0f)
        AnimationTime += OrvelEngine::Time::GetDeltaTime() * (Fading ? 1.0f : 2.5f);

    if (Popping)
    {
        OrvelEngine::Transform& transform = *gameObject->transform();
        const OrvelEngine::Vector2 target = PopGrown ? OrvelEngine::Vector2(1.0f, 1.0f) : OrvelEngine::Vector2(1.2f, 1.2f);
        // Blends from the current scale, not from a fixed start: at scale 1.0 and time 0.25 the
        // next scale is 1.05. The clock is not reset between growing and shrinking.
        const OrvelEngine::Vector2 scale = OrvelEngine::Vector2::Lerp(transform.localScale(), target, AnimationTime);
        transform.SetLocalScale(scale);
        if (scale.Approximately(target, 1e-10f))
        {
            if (PopGrown)
                Popping = false;
            else
                PopGrown = true;
        }
    }

    if (Label == nullptr)
        return;
    if (Fading && Label->GetColor().a > 0.000001f)
    {
        // Label and phrase fade together: at time 0.3 both have alpha 0.7.
        LabelColor.a = PhraseColor.a = 1.0f - Clamp01(AnimationTime);
        Label->SetColor(LabelColor);
        if (PhraseText != nullptr)
            PhraseText->SetColor(PhraseColor);
    }
    if (Label->GetColor().a < 0.000001f && ShownPhrase != nullptr && ShownPhrase->activeSelf())
    {
        ShownPhrase->SetActive(false);
        // Only the pointer is dropped here; ShownThreshold keeps its value.
        ShownPhrase = nullptr;
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<ComboText>("ComboText", GameScriptPools::ComboText)
        .property("ComboThreshold1", &ComboText::ComboThreshold1)
        .property("ComboThreshold2", &ComboText::ComboThreshold2)
        .property("ComboThreshold3", &ComboText::ComboThreshold3)
        .property("ComboThreshold4", &ComboText::ComboThreshold4)
        .property("ComboThreshold5", &ComboText::ComboThreshold5)
        .property("OverkillSFX", &ComboText::OverkillSFX)
        .property("BulletShowtimeSFX", &ComboText::BulletShowtimeSFX)
        .property("BulletHellSFX", &ComboText::BulletHellSFX)
        .property("ComboQueenSFX", &ComboText::ComboQueenSFX)
        .property("HOESFX", &ComboText::HOESFX);
}
