#pragma once
#include "core/Random.h"
#include "engine/runtime/EditorState.h"
#include "game/scripts/player/ComboText.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/game/scripts/CombatFixture.h"

namespace PlayerTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Records;
using OrvelEngine::Vector2;

// The level with physics, seeded random numbers, and the player's statics cleared afterwards.
class PlayerLevelFixture : public GameScriptTests::CombatFixture
{
protected:
    PlayerLevelFixture()
    {
        OrvelEngine::EditorState::Reset();
        OrvelEngine::Random::SetSeed(7);
    }

    ~PlayerLevelFixture() override
    {
        PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
        ComboText::instance = stde::observer_ptr<ComboText>();
        WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>();
        // The scene goes before physics, which its colliders still reach while they end.
        SceneTests::SceneManager::instance->currentScene = stde::shared_ptr<SceneTests::Scene>();
        OrvelEngine::EditorState::Reset();
    }

    // Frames totalling seconds, each dt long.
    static void Run(float seconds, float dt = 0.02f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            Frame(dt);
    }

    static const rapidjson::Value* Record(const char* key)
    {
        const rapidjson::Value& data = *Records::instance->data;
        const rapidjson::Value::ConstMemberIterator found = data.FindMember(key);
        return found != data.MemberEnd() ? &found->value : nullptr;
    }
    // The int record; -1 when absent or of another kind.
    static int IntRecord(const char* key)
    {
        const rapidjson::Value* v = Record(key);
        return v != nullptr && v->IsInt() ? v->GetInt() : -1;
    }
    // The number record; -1 when absent or not a number.
    static double FloatRecord(const char* key)
    {
        const rapidjson::Value* v = Record(key);
        return v != nullptr && v->IsNumber() ? v->GetDouble() : -1.0;
    }
};
} // namespace PlayerTests
