/*
 * Turns window focus changes into a pause notice over the active scene's object tree and keeps the
 * matching paused flag. Two listeners carry the focus events to handlers that drop those changing
 * nothing; the rest go to SetPaused, which walks the roots while BroadcastApplicationPause
 * recurses below them. The static calls reach their state through the singleton, so it must exist
 * first.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/EditorState.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/InterruptManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEngine
{
Application::Application()
    : runInBackground(false),
      paused(false),
      focusLostListener(new Listener<void, Application>(&Application::OnFocusLost, this)),
      focusGainedListener(new Listener<void, Application>(&Application::OnFocusGained, this))
{
}

void Application::SetRunInBackground(const bool& value)
{
    instance->runInBackground = value;
    // ChangeRunInBackground does not subscribe, so it relies on this having been called before.
    InterruptManager::AddFocusLostListener(instance->focusLostListener);
    InterruptManager::AddFocusGainedListener(instance->focusGainedListener);
}

void Application::ChangeRunInBackground(const bool& value)
{
    instance->runInBackground = value;
    // Resumes for either value. With the flag now true, OnFocusGained would return early and leave
    // the game paused.
    if (instance->paused)
        instance->SetPaused(false);
}

bool Application::GetRunInBackground()
{
    return instance->runInBackground;
}

bool Application::IsPaused()
{
    return instance->paused;
}

void Application::Quit()
{
    if (!EditorState::enabled)
        GameLoop::Quit();
}

void Application::BroadcastApplicationPause(GameObject& gameObject, const bool& paused)
{
    // Copies: the handlers may attach, remove or destroy, and the copies keep what is told alive.
    const GameObject::ComponentList components = gameObject.componentsIteration;
    for (const stde::shared_ptr<Component>& component : components)
    {
        if (component == nullptr || component->destroyed)
            continue;
        IApplicationPauseHandler* handler = dynamic_cast<IApplicationPauseHandler*>(component.get());
        if (handler == nullptr)
            continue;
        handler->OnApplicationPause(paused);
        if (gameObject.destroyed)
            return;
    }
    const GameObject::ChildList children = gameObject.childrenIteration;
    for (const stde::shared_ptr<GameObject>& child : children)
    {
        if (child == nullptr || child->destroyed)
            continue;
        BroadcastApplicationPause(*child, paused);
        if (gameObject.destroyed)
            return;
    }
}

void Application::OnFocusLost()
{
    if (runInBackground || paused)
        return;
    SetPaused(true);
}

void Application::OnFocusGained()
{
    if (runInBackground || !paused)
        return;
    SetPaused(false);
}

void Application::SetPaused(const bool& value)
{
    if (SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene())
    {
        // The copied list stays valid when a handler adds or removes roots, and destroyed is read
        // only when a root's turn comes.
        const SceneManagement::Scene::RootList roots = scene->rootsIteration;
        for (const stde::shared_ptr<GameObject>& root : roots)
        {
            if (root != nullptr && !root->destroyed)
                BroadcastApplicationPause(*root, value);
        }
    }
    // Set after the walk, so a handler asking IsPaused during the notice still reads the old
    // state.
    paused = value;
}
} // namespace OrvelEngine
