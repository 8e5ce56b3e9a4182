#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

// The score scene: the statistics the level left in the records become a score and a rank, shown
// with the statistics and stored under "CurrentScore" for the rewards scene. The scene gives it the
// children "Rank", "MaxCombo", "TotalTime", "TotalKilled" and "TotalDamageTaken", each holding a
// Text child named after it with "Text" appended.
class VictoryScreen : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit VictoryScreen(OrvelEngine::GameObject* owner);
    ~VictoryScreen() override = default;

    // A copy with the 13 registered weights and thresholds, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Reads the six statistics from the records.
    void Awake() override;
    // Scores, stores the score, fills the texts and saves the records.
    void Start() override;

    // The weighted sum of the statistics, truncated; 0 when negative, INT_MAX at most.
    int Score() const;
    // "Total Time: <h>H <m>M <s>S" of StatTime.
    String FormatTotalTime() const;
    // The best rank whose threshold score reaches, from "SSS" down to "C"; "D" below C.
    String RankFor(int score) const;

    int StatTime = 0;        // seconds played: the records "TotalTime" truncated
    int StatMaxCombo = 0;    // the records "MaxCombo"
    int StatCoins = 0;       // the records "coin0"
    int StatKilled = 0;      // the records "TotalKilled"
    int StatDamageTaken = 0; // the records "TotalDamageTaken" truncated
    int StatDamageDealt = 0; // the records "TotalDamageDealt" truncated
    float DmgTakenMultiplier = 0.0f; // score weight of StatDamageTaken
    float DmgDealtMultiplier = 0.0f; // score weight of StatDamageDealt
    float TimeMultiplier = 0.0f;     // score weight of StatTime
    float ComboMultiplier = 0.0f;    // score weight of StatMaxCombo
    float CoinsMultiplier = 0.0f;    // score weight of StatCoins
    float KilledMultiplier = 0.0f;   // score weight of StatKilled
    // Lowest score of each rank. D is stored but never tested: every score below C ranks "D".
    float D = 0.0f;
    float C = 0.0f;
    float B = 0.0f;
    float A = 0.0f;
    float S = 0.0f;
    float SS = 0.0f;
    float SSS = 0.0f;

private:
    // Sets the Text under the child statName to text; nothing when the scene lacks either.
    void SetStatText(const char* statName, const String& text);
};
