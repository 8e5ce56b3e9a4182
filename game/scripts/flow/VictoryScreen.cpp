/*
 * Turns the statistics of the finished level into a score and a rank and puts them on screen.
 * Awake copies six records into fields; Start scores those fields, so Awake must have run first or
 * everything counts as 0. Start also writes the score back to the records and saves them. Coins
 * and damage dealt weigh in the score but get no text of their own.
 */
#include "game/scripts/flow/VictoryScreen.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/RecordValues.h"

VictoryScreen::VictoryScreen(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> VictoryScreen::Clone(OrvelEngine::GameObject& newOwner)
{
    // The Stat fields are not among the registered properties, so a copy fills them from the
    // records in its own Awake.
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void VictoryScreen::Awake()
{
    Script::Awake();
    StatTime = GetRecordInt(RecordKeys::TotalTime);
    StatCoins = GetRecordInt(RecordKeys::Coins);
    StatMaxCombo = GetRecordInt(RecordKeys::MaxCombo);
    StatKilled = GetRecordInt(RecordKeys::TotalKilled);
    StatDamageTaken = GetRecordInt(RecordKeys::TotalDamageTaken);
    StatDamageDealt = GetRecordInt(RecordKeys::TotalDamageDealt);
}

int VictoryScreen::Score() const
{
    // Each statistic is multiplied by its weight in float and only the total is truncated, so
    // fractions add up first: 3 kills at 0.5 and 1 coin at 0.5 give 2, not 1.
    float sum = static_cast<float>(StatTime) * TimeMultiplier;
    sum += static_cast<float>(StatMaxCombo) * ComboMultiplier;
    sum += static_cast<float>(StatCoins) * CoinsMultiplier;
    sum += static_cast<float>(StatKilled) * KilledMultiplier;
    sum += static_cast<float>(StatDamageTaken) * DmgTakenMultiplier;
    sum += static_cast<float>(StatDamageDealt) * DmgDealtMultiplier;
    const int score = TruncateToInt(sum);
    // Negative weights can pull the sum below zero; the score shown and stored then stops at 0.
    return score < 0 ? 0 : score;
}

String VictoryScreen::RankFor(int score) const
{
    const float value = static_cast<float>(score);
    // Tested from the highest rank down, so the first threshold reached wins and the thresholds
    // must rise from C to SSS. With C at 100 and B at 200, a score of 150 fails B and ranks "C";
    // exactly 200 ranks "B".
    if (value >= SSS)
        return "SSS";
    if (value >= SS)
        return "SS";
    if (value >= S)
        return "S";
    if (value >= A)
        return "A";
    if (value >= B)
        return "B";
    if (value >= C)
        return "C";
    return "D";
}

String VictoryScreen::FormatTotalTime() const
{
    // 3725 seconds give 1 hour, a remainder of 125 that holds 2 full minutes, and 5 seconds: "1H
    // 2M 5S".
    const int hours = StatTime / 3600;
    const int minutes = (StatTime % 3600) / 60;
    const int seconds = StatTime % 60;
    return "Total Time: " + std::to_string(hours) + "H " + std::to_string(minutes) + "M " + std::to_string(seconds) + "S";
}

void VictoryScreen::SetStatText(const char* statName, const String& text)
{
    OrvelEngine::Transform* stat = transform()->Find(statName);
    if (stat == nullptr)
        return;
    // The label's name is built from the child's: "Rank" is searched for "RankText". Renaming
    // either object in the scene leaves its text unchanged without an error.
    OrvelEngine::Transform* label = stat->Find(String(statName) + "Text");
    if (label == nullptr)
        return;
    if (OrvelEngine::UI::Text* shown = dynamic_cast<OrvelEngine::UI::Text*>(label->gameObject->graphic))
        shown->SetText(text);
}

void VictoryScreen::Start()
{
    const int score = Score();
    if (OrvelEngine::Records::instance != nullptr)
        OrvelEngine::Records::SetInt(RecordKeys::CurrentScore, score);
    // A death replaces only the rank text; the score has already been stored above and counts the
    // same.
    SetStatText("Rank", RecordIsTrue(RecordKeys::PlayerDied) ? String("Defeat") : RankFor(score));
    SetStatText("MaxCombo", "Max Combo: " + std::to_string(StatMaxCombo));
    SetStatText("TotalTime", FormatTotalTime());
    SetStatText("TotalKilled", "Total Killed: " + std::to_string(StatKilled));
    SetStatText("TotalDamageTaken", "Total Damage Taken: " + std::to_string(StatDamageTaken));
    if (OrvelEngine::Records::instance != nullptr)
        OrvelEngine::Records::Save();
}

RTTR_REGISTRATION
{
    RegisterGameScript<VictoryScreen>("VictoryScreen", GameScriptPools::VictoryScreen)
        .property("DmgTakenMultiplier", &VictoryScreen::DmgTakenMultiplier)
        .property("DmgDealtMultiplier", &VictoryScreen::DmgDealtMultiplier)
        .property("TimeMultiplier", &VictoryScreen::TimeMultiplier)
        .property("ComboMultiplier", &VictoryScreen::ComboMultiplier)
        .property("CoinsMultiplier", &VictoryScreen::CoinsMultiplier)
        .property("KilledMultiplier", &VictoryScreen::KilledMultiplier)
        .property("D", &VictoryScreen::D)
        .property("C", &VictoryScreen::C)
        .property("B", &VictoryScreen::B)
        .property("A", &VictoryScreen::A)
        .property("S", &VictoryScreen::S)
        .property("SS", &VictoryScreen::SS)
        .property("SSS", &VictoryScreen::SSS);
}
