/*
 * Turns the stored score into weapon unlocks and an animated bar. Start does the lasting work,
 * writing and saving the unlocks, so they do not depend on the animation being watched to its end.
 * Update is display only and waits until RewardAnimationSequence clears Halted. From then on the
 * bar's fill triggers the dings, each ding brings up its ring, and a ring whose animation has
 * stopped lights the reward of the same index.
 */
#include "game/scripts/flow/RewardsScreen.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/RecordValues.h"

namespace
{
// The bar fractions past which the second and third dings appear (the first shows at once).
constexpr float SecondDingFill = 0.5f;
// The test is a strict greater-than, so against 1 a bar filled to exactly 1 would not show the
// third ding.
constexpr float ThirdDingFill = 0.99f;

stde::observer_ptr<OrvelEngine::GameObject> FindObject(const String& name)
{
    OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(name);
    return found != nullptr ? found->observer_from_this<OrvelEngine::GameObject>()
                            : stde::observer_ptr<OrvelEngine::GameObject>();
}

// Passes a null parent through as null, so FindReward can chain lookups and test once at the end.
OrvelEngine::Transform* ChildOf(OrvelEngine::Transform* parent, int index)
{
    return parent != nullptr && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

// Null also when the object's graphic is of another kind than T.
template <class T>
T* GraphicOf(OrvelEngine::Transform* t)
{
    return t != nullptr ? dynamic_cast<T*>(t->gameObject->graphic) : nullptr;
}

// Shows object and the ring beside it when the object is present and hidden.
void ShowDing(const stde::observer_ptr<OrvelEngine::GameObject>& ding,
              const stde::observer_ptr<OrvelEngine::GameObject>& ring)
{
    // Update calls this every frame; the active test makes it act once. A missing ding leaves its
    // ring untouched too.
    if (ding.expired() || ding->activeSelf())
        return;
    ding->SetActive(true);
    if (!ring.expired())
        ring->SetActive(true);
}
} // namespace

RewardsScreen::RewardsScreen(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> RewardsScreen::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RewardsScreen::Awake()
{
    Script::Awake();
    FillValue = 0.0f;
    Halted = true;
    // Guards the division; Update never uses the speed when Duration is not above 0.
    FillSpeed = Duration > 0.0f ? 1.0f / Duration : 0.0f;
}

void RewardsScreen::FindReward(int index, const String& rewardName)
{
    // Cleared first so that each early return below leaves this reward empty, which Update skips.
    RewardImages[index] = stde::observer_ptr<OrvelEngine::UI::Image>();
    RewardTexts[index] = stde::observer_ptr<OrvelEngine::UI::Text>();
    if (rewardName.empty())
        return;
    OrvelEngine::GameObject* display = OrvelEngine::GameObject::Find(rewardName);
    // The expected layout is display, then its child 0, then under that the image as child 0 and
    // the text as child 1.
    OrvelEngine::Transform* holder = ChildOf(display != nullptr ? display->transform() : nullptr, 0);
    OrvelEngine::UI::Image* image = GraphicOf<OrvelEngine::UI::Image>(ChildOf(holder, 0));
    OrvelEngine::UI::Text* text = GraphicOf<OrvelEngine::UI::Text>(ChildOf(holder, 1));
    if (image == nullptr || text == nullptr)
    {
        OrvelEngine::Debug::LogWarning("RewardsScreen: the reward display " + rewardName +
                                       " lacks its image and text under its first child");
        return;
    }
    RewardImages[index] = image->observer_from_this<OrvelEngine::UI::Image>();
    RewardTexts[index] = text->observer_from_this<OrvelEngine::UI::Text>();
}

void RewardsScreen::Start()
{
    const int score = GetRecordInt(RecordKeys::CurrentScore);

    OrvelEngine::GameObject* fill = OrvelEngine::GameObject::Find("Fill");
    OrvelEngine::UI::Image* fillImage = fill != nullptr ? fill->GetComponent<OrvelEngine::UI::Image>() : nullptr;
    FillImage = fillImage != nullptr ? fillImage->observer_from_this<OrvelEngine::UI::Image>()
                                     : stde::observer_ptr<OrvelEngine::UI::Image>();
    // Gathers the numbered settings into arrays so that one index ties together a ding, its ring,
    // its reward, its unlock key and its threshold.
    const String dingNames[RewardCount] = {DingName1, DingName2, DingName3};
    const String ringNames[RewardCount] = {DisplayRingName1, DisplayRingName2, DisplayRingName3};
    const String rewardNames[RewardCount] = {RewardName1, RewardName2, RewardName3};
    for (int k = 0; k < RewardCount; ++k)
    {
        Dings[k] = FindObject(dingNames[k]);
        DisplayRings[k] = FindObject(ringNames[k]);
        FindReward(k, rewardNames[k]);
    }

    if (OrvelEngine::Records::instance != nullptr)
    {
        const String unlocks[RewardCount] = {UnlockedWeapon1, UnlockedWeapon2, UnlockedWeapon3};
        const int thresholds[RewardCount] = {Threshold1, Threshold2, Threshold3};
        // Reaching a threshold exactly is enough: a score of 500 against 300, 500 and 800 unlocks
        // the first two. Keys already true are not written again, and a low score never takes an
        // unlock back.
        for (int k = 0; k < RewardCount; ++k)
            if (!unlocks[k].empty() && !RecordIsTrue(unlocks[k]) && score >= thresholds[k])
                OrvelEngine::Records::SetBool(unlocks[k], true);
        OrvelEngine::Records::Save();
    }

    // MaxScore changes meaning below, from a score to a fraction: 300 of 400 gives 0.75, and 600
    // of 400 is held at 1. A second run would divide by that fraction, so this must happen once
    // per object.
    Score = static_cast<float>(score);
    // Without a full-bar score any score fills the whole bar.
    if (MaxScore > 0.0f)
        MaxScore = Score / MaxScore < 1.0f ? Score / MaxScore : 1.0f;
    else
        MaxScore = Score > 0.0f ? 1.0f : 0.0f;
}

void RewardsScreen::Update()
{
    if (Halted)
        return;
    // Stays 0 without a fill image, in which case only the first ding can show.
    float filled = 0.0f;
    if (!FillImage.expired())
    {
        // Compares with the image's own fill, so filling stops once the target is reached; the
        // last step may pass it by up to one frame's worth. With Duration 4 the speed is 0.25 a
        // second and a target of 0.75 takes 3 seconds, which shows the second ding but not the
        // third.
        if (MaxScore > FillImage->GetFillAmount())
        {
            FillValue = Duration > 0.0f ? FillValue + OrvelEngine::Time::GetDeltaTime() * FillSpeed : MaxScore;
            FillImage->SetFillAmount(FillValue);
        }
        filled = FillImage->GetFillAmount();
    }

    ShowDing(Dings[0], DisplayRings[0]);
    if (filled > SecondDingFill)
        ShowDing(Dings[1], DisplayRings[1]);
    if (filled > ThirdDingFill)
        ShowDing(Dings[2], DisplayRings[2]);

    const OrvelEngine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    for (int k = 0; k < RewardCount; ++k)
    {
        if (RewardImages[k].expired() || DisplayRings[k].expired() || !DisplayRings[k]->activeSelf())
            continue;
        OrvelEngine::Animator* ringAnimator = DisplayRings[k]->GetComponent<OrvelEngine::Animator>();
        // A ring without an animator lights its reward as soon as it is active.
        if (ringAnimator != nullptr && ringAnimator->IsPlaying())
            continue;
        RewardImages[k]->SetColor(white);
        if (!RewardTexts[k].expired())
            RewardTexts[k]->SetColor(white);
    }
}

RTTR_REGISTRATION
{
    RegisterGameScript<RewardsScreen>("RewardsScreen", GameScriptPools::RewardsScreen)
        .property("MaxScore", &RewardsScreen::MaxScore)
        .property("Duration", &RewardsScreen::Duration)
        .property("DingName1", &RewardsScreen::DingName1)
        .property("DingName2", &RewardsScreen::DingName2)
        .property("DingName3", &RewardsScreen::DingName3)
        .property("Threshold1", &RewardsScreen::Threshold1)
        .property("Threshold2", &RewardsScreen::Threshold2)
        .property("Threshold3", &RewardsScreen::Threshold3)
        .property("RewardName1", &RewardsScreen::RewardName1)
        .property("RewardName2", &RewardsScreen::RewardName2)
        .property("RewardName3", &RewardsScreen::RewardName3)
        .property("UnlockedWeapon1", &RewardsScreen::UnlockedWeapon1)
        .property("UnlockedWeapon2", &RewardsScreen::UnlockedWeapon2)
        .property("UnlockedWeapon3", &RewardsScreen::UnlockedWeapon3)
        .property("DisplayRingName1", &RewardsScreen::DisplayRingName1)
        .property("DisplayRingName2", &RewardsScreen::DisplayRingName2)
        .property("DisplayRingName3", &RewardsScreen::DisplayRingName3);
}
