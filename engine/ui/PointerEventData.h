#pragma once

namespace OrvelEngine::EventSystems
{
// The root of the event records handed to handlers.
class AbstractEventData
{
public:
    virtual ~AbstractEventData() = default;

    // Returns the record to its state at creation.
    virtual void Reset() = 0;
};

// The base of the records the event system passes around.
class BaseEventData : public AbstractEventData
{
};

// The one record that every pointer handler of a frame receives. A widget that acts on a press or a
// click marks it used, so the handlers met after it in the same frame (the widgets below it) leave
// the press or click alone. The event system clears it once per frame and never reads it.
class PointerEventData : public BaseEventData
{
public:
    // Clears used.
    void Reset() override;

    bool used = false; // a handler took this frame's pointer action; false at creation and each frame
};
} // namespace OrvelEngine::EventSystems
