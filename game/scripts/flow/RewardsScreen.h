#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace OrvelEngine

// The rewards scene: the score the score scene stored unlocks up to three weapons by threshold, and
// a bar fills towards score / MaxScore once the intro sequence releases it, showing three dings at
// fixed fractions of the bar and lighting up each reward when its ring's animation has ended.
class RewardsScreen : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int RewardCount = 3;

    explicit RewardsScreen(OrvelEngine::GameObject* owner);
    ~RewardsScreen() override = default;

    // A copy with the 17 registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Arms the bar: empty, halted, its fill speed from Duration.
    void Awake() override;
    // Finds the scene's objects, unlocks the weapons the score reaches and saves, and turns MaxScore
    // into the bar's target fill.
    void Start() override;
    // Once released: fills the bar, shows the dings and rings and lights the rewards.
    void Update() override;

    String UnlockedWeapon1;  // records key set true by the first unlock; empty for none
    String UnlockedWeapon2;  // records key of the second unlock; empty for none
    String UnlockedWeapon3;  // records key of the third unlock; empty for none
    stde::observer_ptr<OrvelEngine::GameObject> Dings[RewardCount]; // found by DingName1..3 in Start
    String DingName1;        // names of the ding objects
    String DingName2;
    String DingName3;
    stde::observer_ptr<OrvelEngine::GameObject> DisplayRings[RewardCount]; // found by DisplayRingName1..3
    String DisplayRingName1; // names of the ring objects, each with an Animator
    String DisplayRingName2;
    String DisplayRingName3;
    int Threshold1 = 0;      // score needed for each unlock
    int Threshold2 = 0;
    int Threshold3 = 0;
    stde::observer_ptr<OrvelEngine::UI::Image> FillImage; // the Image of the object "Fill"
    String RewardName1;      // names of the reward displays; empty for none
    String RewardName2;
    String RewardName3;
    // Image and Text grandchildren of each reward display; empty for a reward left out.
    stde::observer_ptr<OrvelEngine::UI::Image> RewardImages[RewardCount];
    stde::observer_ptr<OrvelEngine::UI::Text> RewardTexts[RewardCount];
    float Score = 0.0f;      // the records "CurrentScore" read at start
    float FillSpeed = 0.0f;  // bar fill per second: 1 / Duration, 0 when Duration is not above 0
    float Duration = 0.0f;   // seconds a full bar takes; 0 or less fills at once
    float MaxScore = 0.0f;   // score of a full bar; from Start on, the bar's target fill (0 to 1)
    float FillValue = 0.0f;  // current fill amount
    bool Halted = false;     // the bar waits for the intro sequence; set by Awake

private:
    // Finds the Image and Text under child 0 of the display named rewardName; one warning and an
    // inert reward when the display or its grandchildren are missing.
    void FindReward(int index, const String& rewardName);
};
