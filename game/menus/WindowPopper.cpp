/*
 * Moves a window between two world positions recorded in Awake. Open and Close only set up a
 * slide, by filling fromPosition, toPosition, elapsed and animating; Update then carries it out
 * frame by frame. toPosition outlives the slide and doubles as the record of the window's state,
 * which Open and Close test to ignore repeated calls.
 */
#include "game/menus/WindowPopper.h"

#include <limits>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

void (*WindowPopper::addPause)() = nullptr;
void (*WindowPopper::removePause)() = nullptr;

namespace
{
// Positions closer than this (squared distance) count as the same.
constexpr float SamePosition = 1e-10f;
} // namespace

WindowPopper::WindowPopper(OrvelEngine::GameObject* owner)
    : Script(owner),
      fromPosition(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()),
      toPosition(-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()),
      animating(false),
      elapsed(100000.0f),
      pausesGameplay(false)
{
}

stde::shared_ptr<OrvelEngine::Component> WindowPopper::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void WindowPopper::Awake()
{
    Script::Awake();
    // The marker is a child and moves along with the window, so both positions must be read before
    // any slide starts.
    OrvelEngine::Transform* marker = transform()->Find(OpenPositionChild);
    closedPosition = transform()->position();
    if (marker == nullptr)
    {
        // Without the marker the window has nowhere to open to: it stays where it stands.
        OrvelEngine::Debug::LogWarning("WindowPopper " + gameObject->name() + " has no child " + OpenPositionChild);
        openPosition = closedPosition;
        return;
    }
    // The position is taken before the marker is destroyed.
    openPosition = marker->position();
    marker->gameObject->Destroy();
}

void WindowPopper::Open()
{
    if (toPosition.Approximately(openPosition, SamePosition))
        return;
    // Coming after the repeat test, this takes no second pause when Open is called on an open or
    // opening window.
    if (pausesGameplay && addPause != nullptr)
        addPause();
    // The first activation runs Awake, which records the positions read below.
    gameObject->SetActive(true);
    fromPosition = closedPosition;
    toPosition = openPosition;
    elapsed = 0.0f;
    animating = true;
}

void WindowPopper::Close()
{
    if (toPosition.Approximately(closedPosition, SamePosition))
        return;
    if (pausesGameplay && removePause != nullptr)
        removePause();
    // A close that interrupts an opening starts from the current position, so the window does not
    // jump.
    fromPosition = transform()->position();
    toPosition = closedPosition;
    elapsed = 0.0f;
    animating = true;
}

void WindowPopper::Update()
{
    if (!animating)
        return;
    // Unscaled time, because the window may itself have paused the game in Open.
    elapsed += OrvelEngine::Time::GetUnscaledDeltaTime();
    if (elapsed > SlideDuration)
    {
        animating = false;
        // The exact end is set here, since the last frame usually oversteps the slide's duration.
        transform()->SetPosition(toPosition);
        if (toPosition.Approximately(closedPosition, SamePosition))
            gameObject->SetActive(false);
        return;
    }
    // The ratio is at most 1 here. The exponent below 1 makes the start fast: after 0.02 s the
    // ratio is 0.1 and t is about 0.5, so half the way is already done.
    const float t = MathUtil::Pow(elapsed / SlideDuration, 0.3f);
    transform()->SetPosition(OrvelEngine::Vector2::Lerp(fromPosition, toPosition, t));
}

RTTR_REGISTRATION
{
    RegisterGameScript<WindowPopper>("WindowPopper", 255).property("pausesGameplay", &WindowPopper::pausesGameplay);
}
