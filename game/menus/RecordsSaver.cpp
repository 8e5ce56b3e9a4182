/*
 * Accumulates unscaled frame time and saves the records each time the sum passes the period.
 */
#include "game/menus/RecordsSaver.h"

#include <cstdio>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
RecordsSaver::RecordsSaver(OrvelEngine::GameObject* owner) : Script(owner), period(0.0f), elapsed(0.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> RecordsSaver::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RecordsSaver::Update()
{
    elapsed += OrvelEngine::Time::GetUnscaledDeltaTime();
    // The comparison is strict: with a period of 5, a sum of 5.0 waits and 5.02 saves. With the
    // default period of 0, any frame that takes time saves.
    if (!(elapsed > period))
        return;
    elapsed = 0.0f;
    // The longest float printed with %f has 39 digits, a point and 6 decimals, so it fits.
    char seconds[64];
    std::snprintf(seconds, sizeof(seconds), "%f", static_cast<double>(period));
    OrvelEngine::Debug::Log(String("RecordsSaver routine save (every ") + seconds + " seconds)");
    if (OrvelEngine::Records::instance != nullptr)
        OrvelEngine::Records::Save();
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::RecordsSaver>("RecordsSaver", 79).property("period", &Game::RecordsSaver::period);
}
