#pragma once
#include "engine/ui/PointerEventData.h"

// The five interfaces through which the event system hands pointer events to components. The event
// system reaches each by a run-time cast of the component, so a component implements any subset; each
// interface derives from its empty actual_ companion and from nothing else.
namespace OrvelEngine::EventSystems
{
struct actual_IPointerClickHandler
{
};
class IPointerClickHandler : public actual_IPointerClickHandler
{
public:
    // A press that began over the component was released over it.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
    virtual ~IPointerClickHandler() = default;
};

struct actual_IPointerDownHandler
{
};
class IPointerDownHandler : public actual_IPointerDownHandler
{
public:
    // The left button went down while the pointer was over the component.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
    virtual ~IPointerDownHandler() = default;
};

struct actual_IPointerUpHandler
{
};
class IPointerUpHandler : public actual_IPointerUpHandler
{
public:
    // A press that began over the component ended, wherever the pointer is.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
    virtual ~IPointerUpHandler() = default;
};

struct actual_IPointerEnterHandler
{
};
class IPointerEnterHandler : public actual_IPointerEnterHandler
{
public:
    // The component's game object joined the hovered chain.
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
    virtual ~IPointerEnterHandler() = default;
};

struct actual_IPointerExitHandler
{
};
class IPointerExitHandler : public actual_IPointerExitHandler
{
public:
    // The component's game object left the hovered chain.
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
    virtual ~IPointerExitHandler() = default;
};
} // namespace OrvelEngine::EventSystems
