/*
 * Carries a click to SceneTransition through two flags: OnClick raises clicked, Ask lowers it once
 * the request is taken, and Update keeps asking until then.
 */
#include "game/menus/ClickedChangeScene.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/ButtonClick.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
ClickedChangeScene::ClickedChangeScene(OrvelEngine::GameObject* owner)
    : Script(owner),
      waitOneFrame(false),
      clicked(false),
      framePassed(false),
      clickListener(new Listener<void, ClickedChangeScene>(&ClickedChangeScene::OnClick, this)),
      volumeDuring(0.3f),
      volumeAfter(1.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> ClickedChangeScene::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ClickedChangeScene::Start()
{
    SubscribeToButtonClick(*this, clickListener);
}

void ClickedChangeScene::OnClick()
{
    // Read before the field is overwritten below: with waitOneFrame false, the first click asks at
    // once and later clicks go through Update.
    const bool waited = waitOneFrame;
    clicked = true;
    if (!waited)
        Ask();
    waitOneFrame = true;
}

void ClickedChangeScene::Ask()
{
    // A refusal leaves both flags as they are, which is what makes Update ask again.
    if (!SceneTransition::ChangeScene(sceneName, volumeDuring, volumeAfter, 1.0f))
        return;
    clicked = false;
    framePassed = false;
}

void ClickedChangeScene::Update()
{
    if (!clicked)
        return;
    // After a waiting click, the first update only sets framePassed and the second calls Ask.
    if (!framePassed)
    {
        framePassed = true;
        return;
    }
    Ask();
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ClickedChangeScene;
    RegisterGameScript<ClickedChangeScene>("ClickedChangeScene", 32)
        .property("sceneName", &ClickedChangeScene::sceneName)
        .property("waitOneFrame", &ClickedChangeScene::waitOneFrame);
}
