/*
 * Places the object from the mouse afresh at each update instead of adding to its position, so no
 * drift builds up and the position set in the scene is overwritten.
 */
#include "game/menus/CursorParallax.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

CursorParallax::CursorParallax(OrvelEngine::GameObject* owner) : Script(owner), scale(1.0f)
{
}

stde::shared_ptr<OrvelEngine::Component> CursorParallax::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void CursorParallax::Update()
{
    // With scale 0.1, a mouse at x 50 gives x 5.
    transform()->SetPosition(OrvelEngine::Input::GetMousePosition(true) * scale);
}

RTTR_REGISTRATION
{
    RegisterGameScript<CursorParallax>("CursorParallax", 128)
        .property("scale", &CursorParallax::scale);
}
