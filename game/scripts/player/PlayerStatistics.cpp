/*
 * Adds up the hits, damage and kills that are reported to it and writes the changed figure to
 * Records within the same call. Combo and ComboTimeLeft are worked from two sides: AddComboHit
 * raises the count and refills the clock, while Update drains the clock and, once it is spent,
 * zeroes the count and sets ComboText fading.
 */
#include "game/scripts/player/PlayerStatistics.h"

#include <algorithm>
#include <string>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/ComboText.h"

stde::observer_ptr<PlayerStatistics> PlayerStatistics::instance;

PlayerStatistics::PlayerStatistics(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> PlayerStatistics::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void PlayerStatistics::Awake()
{
    TotalDamageDealt = 0.0f;
    TotalDamageTaken = 0.0f;
    ComboTimeLeft = 0.0f;
    MaxCombo = 0;
    Combo = 0;
    TotalKilled = 0;
}

void PlayerStatistics::Update()
{
    if (GameManager::IsPaused())
        return;
    // The frame that drains the clock still returns, so the combo ends one unpaused update later:
    // 0.01 left minus a 0.016 frame gives -0.006, and a hit landing before the next update takes
    // the closing branch of AddComboHit.
    if (ComboTimeLeft > 0.000001f)
    {
        ComboTimeLeft -= OrvelEngine::Time::GetDeltaTime();
        return;
    }
    if (Combo == 0)
        return;
    Combo = 0;
    if (!ComboText::instance.expired())
    {
        ComboText& text = *ComboText::instance;
        text.AnimationTime = 0.0f;
        text.Fading = true;
        text.ShownThreshold = 0; // the next combo announces its tiers again
    }
}

void PlayerStatistics::AddComboHit()
{
    if (Combo > 0 && ComboTimeLeft <= 0.000001f)
    {
        MaxCombo = std::max(MaxCombo, Combo);
        // The closing hit itself is not counted: a combo of 7 drops to 0, and the hit after it
        // starts at 1 with a full clock.
        Combo = 0;
    }
    else
    {
        ++Combo;
        ComboTimeLeft = ComboTimer;
        if (!ComboText::instance.expired())
        {
            ComboText& text = *ComboText::instance;
            text.Pop();
            text.ShowTier(Combo);
            if (text.Label != nullptr)
                text.Label->SetText("x" + std::to_string(Combo));
        }
        MaxCombo = std::max(MaxCombo, Combo);
    }
    OrvelEngine::Records::SetInt(RecordKeys::MaxCombo, MaxCombo);
}

void PlayerStatistics::AddDamageDealt(float amount)
{
    TotalDamageDealt += amount;
    OrvelEngine::Records::SetFloat(RecordKeys::TotalDamageDealt, TotalDamageDealt);
}

void PlayerStatistics::AddDamageTaken(float amount)
{
    TotalDamageTaken += amount;
    OrvelEngine::Records::SetFloat(RecordKeys::TotalDamageTaken, TotalDamageTaken);
}

void PlayerStatistics::AddKill()
{
    ++TotalKilled;
    OrvelEngine::Records::SetInt(RecordKeys::TotalKilled, TotalKilled);
}

RTTR_REGISTRATION
{
    RegisterGameScript<PlayerStatistics>("PlayerStatistics", GameScriptPools::PlayerStatistics)
        .property("ComboTimer", &PlayerStatistics::ComboTimer);
}
