#pragma once
#include "core/SharedPtr.h"
#include "engine/ui/PointerEventData.h"

namespace OrvelEngine
{
class Component;
}

namespace OrvelEngine::EventSystems
{
// The pointer state of one handler component, kept by the event system from the frame the component
// is first met until it dies. It is kept while the component is not walked (inactive object, disabled
// component), so a component that comes back is compared against what it last saw.
struct InputModule
{
    // One frame of the component's transitions, in the order enter, exit, click, down, up; each call
    // goes to the interface the component implements and gets e.
    void Process(PointerEventData& e);

    bool hovered = false; // the component's game object was in the hovered chain when last processed
    bool wasDown = false; // the left button was held when last processed
    // A press began over the component and has not been released. Only a down handler sets it and only
    // an up handler clears it: a component without a down handler never gets a click.
    bool pressed = false;
    stde::observer_ptr<Component> component; // the component this state belongs to
};
} // namespace OrvelEngine::EventSystems
