/*
 * Puts the shared event record back to unclaimed for reuse.
 */
#include "engine/ui/PointerEventData.h"

namespace OrvelEngine::EventSystems
{
void PointerEventData::Reset()
{
    used = false;
}
} // namespace OrvelEngine::EventSystems
