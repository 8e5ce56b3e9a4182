#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

class Twin_Souls;
class Weapon;

// The twin boss's left hand, which holds three guns among its descendants: the shotgun (0), the
// death line (1) and the tea sprayer (2). For a volley it picks one by the player's distance, turns
// towards its aim and fires; it also ends a grab with a point-blank shotgun blast that lets the
// player go. Between volleys it is idle.
class Lucina_Left_Hand : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int Shotgun = 0;
    static constexpr int Deathline = 1;
    static constexpr int Teatime = 2;

    static constexpr int Shooting = 0;
    static constexpr int PointBlankPending = 1;
    static constexpr int VolleyOver = 2;

    explicit Lucina_Left_Hand(OrvelEngine::GameObject* owner);
    ~Lucina_Left_Hand() override = default;

    // Idle, with the interval clock and the wave count at 0.
    void Awake() override;
    // The boss among the ancestors and the three guns among the descendants; the tea sprayer is current.
    void Start() override;
    // The turn towards targetAngle, then the firing; nothing while paused or idle.
    void Update() override;

    // Hides the current gun, picks the shotgun (the player at shotgun_dist_ or closer), the tea
    // sprayer (at teatime_dist_ or closer) or the death line, shows it, and turns towards the player
    // for the two that are not aimed per wave.
    void ChooseWeapon();
    // The unit direction from the hand to the live player and its angle in degrees; both stay as they
    // are without a live player.
    void Aim(OrvelEngine::Vector2& direction, float& angle) const;
    // Aims the shotgun at the player and turns to it: the start of one shotgun wave.
    void TurnShotgunToPlayer();
    // The chosen gun; null when the hand lacks it.
    Weapon* CurrentWeapon() const;
    // Shows or hides the chosen gun's object.
    void ShowCurrentWeapon(bool shown);
    // A hand rotation for an aim angle: negative angles are taken one turn up.
    static float HandAngle(float angle);

    // A copy with the registered settings and the interval clock.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float point_blank_damage_ = 0.0f; // stored; the shotgun rolls its own damage (registered)
    float max_interval_ = 0.0f;       // seconds between shotgun waves (registered)
    int max_wave_ = 0;                // shotgun waves in one volley (registered)
    float shotgun_dist_ = 0.0f;       // the shotgun at this distance or closer (registered)
    float teatime_dist_ = 0.0f;       // else the tea sprayer at this distance or closer, else the death line (registered)
    stde::observer_ptr<Weapon> weapons[3]; // shotgun, death line, tea sprayer, from Start
    stde::observer_ptr<Twin_Souls> twin;   // the boss among the ancestors
    int shootState = 0;               // 0 shooting, 1 point-blank shot of a grab pending, 2 volley over
    int weapon = 0;                   // index of the chosen gun; 2 after Start
    float intervalTimer = 0.0f;       // seconds to the next shotgun wave
    float turnProgress = -1.0f;       // progress of the turn; -1 while not turning
    float targetAngle = 0.0f;         // degrees the hand turns to
    int waves = 0;                    // shotgun waves of this volley
    bool idle = false;                // nothing to fire
};
