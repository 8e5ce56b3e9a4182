#pragma once
#include "core/Color.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioClip;
class AudioSource;
namespace UI
{
class Text;
}
} // namespace OrvelEngine

// The heads-up combo counter: a label "x<count>" that pops on every hit and fades out when the combo
// ends, and five tier phrases (the children "ComboPhrase1" to "ComboPhrase5", inactive at first),
// each announced with its sound when the combo first reaches its threshold. The statistics drive it
// through instance; the last one awakened is the one driven.
class ComboText : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int TierCount = 5;

    explicit ComboText(OrvelEngine::GameObject* owner);
    ~ComboText() override = default;

    // A copy with the thresholds and the sounds.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Clears the display state and becomes instance.
    void Awake() override;
    // Takes the label (made invisible), the phrases and the audio source.
    void Start() override;
    // The pop and fade animations; runs while the game is paused too (on the scaled delta, then 0).
    void Update() override;

    // The label fully visible at scale (1, 1), growing to 1.2 and back.
    void Pop();
    // Announces the highest tier combo reached, once per combo; below tier 1 the shown phrase hides.
    void ShowTier(int combo);

    OrvelEngine::UI::Text* Label = nullptr;      // its own object's graphic; null until Start or when it is no Text
    OrvelEngine::UI::Text* PhraseText = nullptr; // the Text of the phrase shown last; null for none
    float AnimationTime = 0.0f;                  // 0 to 1 along the pop or the fade
    OrvelEngine::Color LabelColor;               // given to the label; its alpha animates
    OrvelEngine::Color PhraseColor;              // given to the phrase; its alpha animates
    OrvelEngine::GameObject* Phrases[TierCount] = {}; // "ComboPhrase1" to "ComboPhrase5"; null where missing
    OrvelEngine::GameObject* ShownPhrase = nullptr;   // the phrase on screen; null for none
    OrvelEngine::AudioSource* ComboAudio = nullptr;   // its own object's audio source; null without one
    stde::shared_ptr<OrvelEngine::AudioClip> OverkillSFX;       // sound of tier 1; may be empty
    stde::shared_ptr<OrvelEngine::AudioClip> BulletShowtimeSFX; // tier 2
    stde::shared_ptr<OrvelEngine::AudioClip> BulletHellSFX;     // tier 3
    stde::shared_ptr<OrvelEngine::AudioClip> ComboQueenSFX;     // tier 4
    stde::shared_ptr<OrvelEngine::AudioClip> HOESFX;            // tier 5
    int ComboThreshold1 = 0; // combo counts at which tiers 1 to 5 begin; expected to rise
    int ComboThreshold2 = 0;
    int ComboThreshold3 = 0;
    int ComboThreshold4 = 0;
    int ComboThreshold5 = 0;
    int ShownThreshold = 0; // threshold of the tier shown last; 0 after a combo ends
    bool Popping = false;   // the label's scale animation runs
    bool Fading = false;    // the label and the phrase fade out
    bool PopGrown = false;  // the label reached scale 1.2 and returns to 1

    // The combo text that awoke last; expired when there is none.
    static stde::observer_ptr<ComboText> instance;

private:
    // Hides the phrase on screen and gives the last phrase its full opacity back.
    void HideShownPhrase();
};
