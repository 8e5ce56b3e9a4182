#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
namespace Movra
{
// A settings button that changes the master volume by volChangePerClick, stores it as the records'
// "volume" and moves the volume bar "VolBar" between "VolBarMin" and "VolBarMax" to match.
class VolumeChanger : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit VolumeChanger(OrvelEngine::GameObject* owner);
    ~VolumeChanger() override = default;

    // A copy with volChangePerClick, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to its button and places the bar.
    void Start() override;
    void OnClick();
    // Places "VolBar" at the master volume's point between "VolBarMin" and "VolBarMax"; nothing when
    // one of the three is missing.
    static void UpdateVolumeBar();

    float requestedVolume = 0.0f;   // the master volume plus the change, before clamping
    float volChangePerClick = 0.0f; // change of the master volume per click; negative turns it down
    stde::shared_ptr<Listener<void, VolumeChanger>> clickListener; // bound to OnClick
};
} // namespace Movra
} // namespace Game
