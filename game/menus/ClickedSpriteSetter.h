#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// A button that copies the sprite of one image into another; both are found once, on start.
class ClickedSpriteSetter : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedSpriteSetter(OrvelEngine::GameObject* owner);
    ~ClickedSpriteSetter() override = default;

    // A clone copies the registered settings and listens to its own button from its start.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Listens to the first button of its game object.
    void Start() override;
    void OnClick();

    stde::observer_ptr<System::Object> sourceImage;      // the source's image, found once on start
    stde::observer_ptr<System::Object> destinationImage; // the destination's image, found once on start
    String source;      // name or path of the game object whose image sprite is copied (registered)
    String destination; // name or path of the game object whose image receives it (registered)
    stde::shared_ptr<Listener<void, ClickedSpriteSetter>> clickListener; // bound to OnClick
};
} // namespace Game
