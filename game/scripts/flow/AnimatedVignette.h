#pragma once
#include "core/Color.h"
#include "core/SharedPtr.h"
#include "engine/scene/Behavior.h"

// The full-screen overlay that the damage, healing and power-up flashes play on. Its game object
// carries an Image, coloured by each flash, and an Animator whose layer "Play" is the flash. The
// vignette that awoke last is the one that flashes.
class AnimatedVignette : public OrvelEngine::Behavior
{
    RTTR_ENABLE(OrvelEngine::Behavior)

public:
    explicit AnimatedVignette(OrvelEngine::GameObject* owner);
    ~AnimatedVignette() override = default;

    // A copy with the behaviour state only.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Becomes current.
    void Awake() override;

    // Colours the live vignette's Image and plays its "Play" layer, enabling the Animator first; nothing
    // without a live vignette or once its object is marked destroyed.
    static void Flash(const OrvelEngine::Color& colour);

    // The game object of the vignette that awoke last; expired once it is gone.
    static stde::observer_ptr<OrvelEngine::GameObject> current;
};
