/*
 * Sums the frame delta at each poll until the duration is reached, so two polls in one frame count
 * that frame twice.
 */
#include "engine/scene/WaitForSeconds.h"

#include "engine/runtime/Time.h"

namespace OrvelEngine
{
WaitForSeconds::WaitForSeconds(float seconds) : elapsed(0.0f), duration(seconds)
{
}

bool WaitForSeconds::IsDone()
{
    elapsed += Time::GetDeltaTime();
    return duration <= elapsed;
}
} // namespace OrvelEngine
