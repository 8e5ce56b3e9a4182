#pragma once
#include "core/String.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlerInterfaces.h"

// A hover pop-up: when the pointer enters its game object, the named game object is shown or
// hidden. It reacts whether or not a button on the same game object already used the event.
class PointerEnterSetActive : public OrvelEngine::Component, public OrvelEngine::EventSystems::IPointerEnterHandler
{
    RTTR_ENABLE(OrvelEngine::Component)

public:
    explicit PointerEnterSetActive(OrvelEngine::GameObject* owner);
    ~PointerEnterSetActive() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void OnPointerEnter(OrvelEngine::EventSystems::PointerEventData& eventData) override;

    String target;    // name or path of the game object to show or hide, looked up at each event (registered)
    bool setIsActive; // the active state given to it (registered)
};
