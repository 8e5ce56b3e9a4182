#pragma once
#include "core/Singleton.h"

namespace OrvelEngine::AI
{
// The navigation grid that agents search paths over. The front end creates it last of the engine
// services; until a navigation surface builds it, it holds no nodes.
class NavMesh : public Orvel::Singleton<NavMesh>
{
public:
    NavMesh() = default;
    ~NavMesh() override = default;
};
} // namespace OrvelEngine::AI
