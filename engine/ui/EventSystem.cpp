#include "engine/ui/EventSystem.h"

namespace OrvelEngine::EventSystems
{
void EventSystem::NewFrame()
{
}

void EventSystem::UpdateHover(GameObject&)
{
}

void EventSystem::ProcessHandler(Component&)
{
}
} // namespace OrvelEngine::EventSystems
