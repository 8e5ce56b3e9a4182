/*
 * Pairs a wait with a body and hands back the body's follow-up.
 */
#include "engine/scene/Coroutine.h"

namespace OrvelEngine
{
Coroutine::Coroutine(const stde::shared_ptr<YieldInstruction>& wait, const Body& body) : body(body), wait(wait)
{
}

stde::shared_ptr<Coroutine> Coroutine::Invoke()
{
    return body();
}
} // namespace OrvelEngine
