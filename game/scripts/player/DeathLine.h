#pragma once
#include "game/scripts/player/Weapon.h"

namespace OrvelEngine
{
class AudioSource;
namespace UI
{
class Image;
}
} // namespace OrvelEngine

// The player's death line: holding the fire button charges it (FadeFactor per second), fading in
// the red aiming line with the charge and starting the charge sound once per hold; releasing it at
// half charge or more fires one piercing DeathLineBullet whose critical chance is the line's alpha
// times CriticalChance. A release below half charge fires nothing, and every release loses the
// charge. The fire clock plays no part: Fire does nothing, everything happens in Update.
class DeathLine : public Weapon
{
    RTTR_ENABLE(Weapon)

public:
    explicit DeathLine(OrvelEngine::GameObject* owner);
    ~DeathLine() override = default;

    // The gun's Awake, with no charge and the charge sound not started.
    void Awake() override;
    // The gun's Start, then the image and audio source of the child "RedLine".
    void Start() override;
    // The gun's update, then the charge while the button is held, the shot on its release, and the
    // reset on every other frame; nothing while paused.
    void Update() override;

    // Fires the charged line on the frame the fire button went up (nothing on any other frame): a
    // DeathLineBullet from BulletPrefab at "FirePoint", flying and pushed along the aim, with the
    // rolled damage and criticalChance; it costs one round and shows the muzzle flash. The chance
    // is logged.
    void Shoot(float criticalChance);

    // A copy with the gun's registered settings, ammunition, fire clock and its two line settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::UI::Image* RedLineImage = nullptr;     // the aiming line of the child "RedLine", from Start; null without one
    OrvelEngine::AudioSource* RedLineAudio = nullptr;   // the charge sound on "RedLine", from Start; null without one
    bool ChargeSoundStarted = false;                     // the charge sound was started in this hold
    float CriticalChance = 0.0f;                         // critical chance of a fully charged shot (registered)
    float Charge = 0.0f;                                 // 0 to 1 (one step past 1 at most)
    float FadeFactor = 0.0f;                             // charge gained per second held (registered)

protected:
    // The alpha of the red line (of the charge when there is no line image).
    float LineAlpha() const;
    // The red line in white at alpha; nothing without a line image.
    void ShowLine(float alpha);
};
