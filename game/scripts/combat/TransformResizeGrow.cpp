/*
 * Swells an enemy by scaling sizes measured once in Start. Activate sets the timers, and Update
 * turns them into a position on a sine curve and writes base size times that factor, so rounding
 * never builds up from frame to frame. Awake clears a running swell, so Activate has to come after
 * it.
 */
#include "game/scripts/combat/TransformResizeGrow.h"

#include <cmath>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/ui/RectTransform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/AI_Base.h"

namespace
{
// A whole swell: the growth plus the hold.
constexpr float SwellSeconds = 5.0f;
} // namespace

TransformResizeGrow::TransformResizeGrow(OrvelEngine::GameObject* owner) : Script(owner)
{
    GrowTime = 1.5f;
    MaxSize = 1.0f;
}

stde::shared_ptr<OrvelEngine::Component> TransformResizeGrow::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<TransformResizeGrow> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (copy)
    {
        copy->Active = Active;
        copy->GrowTimer = GrowTimer;
        copy->GrowTime = GrowTime;
        copy->HoldTimer = HoldTimer;
        copy->Phase = Phase;
        copy->MaxSize = MaxSize;
        copy->BaseWidth = BaseWidth;
        copy->BaseHeight = BaseHeight;
        copy->BaseRadius = BaseRadius;
    }
    return copy;
}

void TransformResizeGrow::Awake()
{
    Script::Awake();
    Active = false;
    GrowTimer = 0.0f;
    HoldTimer = 0.0f;
    Phase = 0.0f;
    GrowTime = 1.5f;
    MaxSize = 1.0f;
}

void TransformResizeGrow::Start()
{
    if (auto* rect = dynamic_cast<OrvelEngine::UI::RectTransform*>(transform()))
    {
        Rect = rect->observer_from_this<OrvelEngine::UI::RectTransform>();
        BaseWidth = rect->GetWidth();
        BaseHeight = rect->GetHeight();
    }
    if (auto* circle = dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D))
    {
        Circle = circle->observer_from_this<OrvelEngine::CircleCollider2D>();
        BaseRadius = circle->GetRadius();
    }
}

// Calling this during a swell starts the curve again from the base size, as Phase returns to 0.
void TransformResizeGrow::Activate(const float& maxSize)
{
    Active = true;
    GrowTimer = GrowTime;
    // With GrowTime 1.5 the hold lasts 3.5 seconds; the shrinking comes on top of the five.
    HoldTimer = SwellSeconds - GrowTime;
    Phase = 0.0f;
    MaxSize = maxSize;
}

void TransformResizeGrow::Update()
{
    const float dt = OrvelEngine::Time::GetDeltaTime();
    GrowTimer -= dt;
    if (!Active)
        return;
    if (GrowTimer >= 1e-6f)
    {
        // Half a second in, GrowTimer is 1.0 and Phase 0.5, which makes f about 1.48.
        Phase = GrowTime - GrowTimer;
    }
    else
    {
        // Once used up, HoldTimer stays below the limit, so the following frames all go on to
        // shrink.
        HoldTimer -= dt;
        if (HoldTimer >= 1e-6f)
            return;
        // Phase still holds the last value of the growth, so going back takes about as long as
        // growing did.
        Phase -= dt;
        if (Phase < 1e-6f)
        {
            // Ending exactly on the curve's start gives the enemy back its own size.
            Phase = 0.0f;
            // Update does not return here: Phase 0 makes f 1, and the code below writes the base
            // size before the script goes idle.
            Active = false;
            if (AI_Base* enemy = gameObject->GetComponent<AI_Base>())
                enemy->status.flags[Status::Buffed] = false;
        }
    }
    const float f = std::sin(Phase) + 1.0f;
    // The size is left as last written, not clamped: with MaxSize 1.25 it stops changing at a
    // Phase of about 0.25 and moves again once shrinking brings f back under the limit.
    if (f > MaxSize)
        return;
    if (!Rect.expired())
    {
        Rect->SetWidth(f * BaseWidth);
        Rect->SetHeight(f * BaseHeight);
    }
    if (!Circle.expired())
        Circle->SetRadius(f * BaseRadius);
}

RTTR_REGISTRATION
{
    RegisterGameScript<TransformResizeGrow>("TransformResizeGrow", GameScriptPools::TransformResizeGrow);
}
