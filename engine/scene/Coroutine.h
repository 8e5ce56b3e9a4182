#pragma once
#include <functional>

#include "core/SharedPtr.h"
#include "engine/scene/YieldInstruction.h"

namespace OrvelEngine
{
// A deferred action of a script: it waits on its instruction and then runs its body once. The body's
// result is the follow-up coroutine (or null), which the script starts waiting from its next update.
//
// Scripts make and own coroutines (Script::StartCoroutine). A body that wants a follow-up returns a
// new coroutine made with this constructor; one that it started through StartCoroutine is already
// listed by the script and is not listed twice.
class Coroutine
{
public:
    using Body = std::function<stde::shared_ptr<Coroutine>()>;

    // The wait is shared with the caller, not copied.
    Coroutine(const stde::shared_ptr<YieldInstruction>& wait, const Body& body);

    // Runs the body; an empty body throws std::bad_function_call.
    stde::shared_ptr<Coroutine> Invoke();

    Body body;                               // run once, when the wait is over
    stde::shared_ptr<YieldInstruction> wait; // null counts as done at the first poll
};
} // namespace OrvelEngine
