/*
 * Holds the level's pause state and handles its global keys. Scripts reach the pause through
 * static calls that look up the live manager; AddPause and RemovePause keep a count, while Pause
 * and Unpause switch time and the flag directly. Update waits out an initial delay, then sends
 * Escape and Tab to the window stack and the cheat keys to the records and scene changes. Awake
 * must have run before the counted calls have an effect.
 */
#include "game/scripts/flow/GameManager.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/KeyCode.h"
#include "core/Observers.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/menus/IGameWindow.h"
#include "game/menus/SceneTransition.h"
#include "game/menus/WindowPopper.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/flow/PausingWindow.h"

stde::observer_ptr<GameManager> GameManager::instance;

namespace
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Records;

void SetAllUnlocks(bool unlocked)
{
    for (const char* key : RecordKeys::Unlocks)
        Records::SetBool(key, unlocked);
    // Saved once after all keys are set, not once per key.
    Records::Save();
}

// The first component of g that is a game window; null when it has none.
IGameWindow* WindowOf(const OrvelEngine::GameObject& g)
{
    // IGameWindow is a separate base class from Component, so only a dynamic_cast can find it on a
    // component.
    for (OrvelEngine::Component* c : g.GetComponents())
        if (IGameWindow* window = dynamic_cast<IGameWindow*>(c))
            return window;
    return nullptr;
}

OrvelEngine::Transform* FindRoot(const char* name, OrvelEngine::Transform* current)
{
    OrvelEngine::GameObject* g = OrvelEngine::GameObject::Find(name);
    // A name that finds nothing keeps the root already held.
    return g != nullptr ? g->transform() : current;
}
} // namespace

GameManager::GameManager(OrvelEngine::GameObject* owner) : Script(owner)
{
}

GameManager* GameManager::Live()
{
    return Observers::Live(instance);
}

bool GameManager::IsPaused()
{
    const GameManager* manager = Live();
    return manager != nullptr && manager->paused;
}

void GameManager::AddPause()
{
    GameManager* manager = Live();
    if (manager == nullptr)
        return;
    // Only the step from 0 to 1 stops time. With a dialogue and a window open the count goes 0, 1,
    // 2, and the second pause changes nothing but the count.
    if (manager->pauseCount++ == 0)
    {
        OrvelEngine::Time::SetTimeScale(0.0f);
        manager->paused = true;
    }
}

void GameManager::RemovePause()
{
    GameManager* manager = Live();
    if (manager == nullptr)
        return;
    // Compares the count before it is lowered: 2 to 1 keeps the game paused, 1 to 0 resumes it.
    if (manager->pauseCount-- == 1)
    {
        OrvelEngine::Time::SetTimeScale(1.0f);
        manager->paused = false;
    }
}

void GameManager::LockPause()
{
    GameManager* manager = Live();
    if (manager == nullptr)
        return;
    // Replaces the count instead of adding to it, so the pauses taken before are no longer told
    // apart from the lock.
    manager->pauseCount = LockedPauseCount;
    OrvelEngine::Time::SetTimeScale(0.0f);
    manager->paused = true;
}

void GameManager::Pause()
{
    // Leaves pauseCount alone, and stops time even without a live manager; only the flag needs
    // one.
    OrvelEngine::Time::SetTimeScale(0.0f);
    if (GameManager* manager = Live())
        manager->paused = true;
}

void GameManager::Unpause()
{
    OrvelEngine::Time::SetTimeScale(1.0f);
    if (GameManager* manager = Live())
        manager->paused = false;
}

stde::shared_ptr<OrvelEngine::Component> GameManager::Clone(OrvelEngine::GameObject& newOwner)
{
    // The manager's copy is the one script whose copy starts enabled whatever the original's switch.
    return OrvelEngine::CloneRegistered(*this, newOwner, OrvelEngine::CloneSwitch::Fresh);
}

void GameManager::Awake()
{
    // The manager that awoke last is the one the static calls use.
    instance = observer_from_this<GameManager>();
    paused = false;
    instantiatedPrefabsRoot = FindRoot("InstantiatedPrefabs", instantiatedPrefabsRoot);
    bulletsRoot = FindRoot("Bullets", bulletsRoot);
    enemiesRoot = FindRoot("Enemies", enemiesRoot);

    pauseScreen = stde::observer_ptr<PausingWindow>();
    OrvelEngine::GameObject* screen = OrvelEngine::GameObject::Find("PauseScreen");
    if (PausingWindow* window = screen != nullptr ? screen->GetComponent<PausingWindow>() : nullptr)
        pauseScreen = window->observer_from_this<PausingWindow>();
    else
        OrvelEngine::Debug::LogWarning("GameManager: no PausingWindow on a \"PauseScreen\" object; Escape opens no pause screen");

    Records::SetString(RecordKeys::NextLevel, nextLevel);
    Records::SetString(RecordKeys::CurrentLevel, currentLevel);
    Script::Awake();
}

void GameManager::Update()
{
    // Counts in unscaled time, so a pause does not prolong the delay. Keys work once the value is
    // below 0: from 1.0 with frames of 0.25, the fourth frame reaches 0 and is still blocked, and
    // the fifth passes.
    initialInputDisableDuration -= OrvelEngine::Time::GetUnscaledDeltaTime();
    if (!(initialInputDisableDuration < 0.0f))
        return;

    if (Input::GetKeyDown(KeyCode::Escape))
        HandleEscape();
    if (Input::GetKeyDown(KeyCode::Tab) && !disableBag)
        HandleTab();
    if (Input::GetKeyDown(KeyCode::Num8))
    {
        SetAllUnlocks(true);
        OrvelEngine::Debug::Log("Cheat: Unlocked all guns!");
    }
    if (Input::GetKeyDown(KeyCode::Num7))
    {
        SetAllUnlocks(false);
        OrvelEngine::Debug::Log("Cheat: Locked all guns!");
    }
    if (Input::GetKeyDown(KeyCode::L))
    {
        Game::SceneTransition::ChangeScene(nextLevel, 0.3f, 1.0f, 1.0f);
        OrvelEngine::Debug::Log("Cheat: Skip level!");
    }
    if (Input::GetKeyDown(KeyCode::K))
    {
        Game::SceneTransition::ChangeScene(currentLevel, 0.3f, 1.0f, 1.0f);
        OrvelEngine::Debug::Log("Cheat: Restart level!");
    }
}

void GameManager::HandleEscape()
{
    // Open windows come first: with two open, one Escape leaves one and the game as it is, the
    // next empties the stack and resumes. Only an Escape with nothing open brings up the pause
    // screen.
    if (WindowStack::OpenCount() > 0)
    {
        // Resumes whatever the count holds, also after LockPause: an emptied stack means play.
        WindowStack::Pop();
        if (WindowStack::OpenCount() == 0)
            Unpause();
        return;
    }
    if (pauseScreen.expired())
        return;
    // Only a pause screen that made it onto the stack pauses: without a stack nothing could close it.
    const int before = WindowStack::OpenCount();
    WindowStack::Push(pauseScreen.get());
    if (WindowStack::OpenCount() > before)
        Pause();
}

void GameManager::HandleTab()
{
    OrvelEngine::GameObject* crafting = OrvelEngine::GameObject::Find("CraftingWindow");
    if (crafting == nullptr)
        return;
    IGameWindow* window = WindowOf(*crafting);
    if (window == nullptr)
        return;
    // Whether Tab opens or closes is decided by the window's own active switch, not by its place
    // on the stack.
    if (crafting->activeSelf())
        WindowStack::Remove(window);
    else
        WindowStack::Push(window);
}

namespace
{
// Sliding windows that pause the game take their pause from the manager's count.
const bool pauseHooksInstalled = [] {
    // The constant exists for its initialiser, which sets these hooks during static
    // initialisation. No manager is needed yet, because both functions look up the live one at
    // each call.
    WindowPopper::addPause = &GameManager::AddPause;
    WindowPopper::removePause = &GameManager::RemovePause;
    return true;
}();

} // namespace

RTTR_REGISTRATION
{
    RegisterGameScript<GameManager>("GameManager", GameScriptPools::GameManager)
        .property("nextLevel", &GameManager::nextLevel)
        .property("currentLevel", &GameManager::currentLevel)
        .property("disableBag", &GameManager::disableBag)
        .property("initialInputDisableDuration", &GameManager::initialInputDisableDuration);
}
