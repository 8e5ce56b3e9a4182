/*
 * Moves a trail's fill toward the fill of the bar in front, once per call, with the drain rate
 * kept by the caller between calls.
 */
#include "game/scripts/TrailingBar.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"

void FollowTrailingBar(OrvelEngine::UI::Image& trail, float shown, float& rate, const TrailingBarRates& rates)
{
    const float red = trail.GetFillAmount();
    if (red > shown)
    {
        if (red - shown > rates.bigHitGap)
            rate = rates.bigHit;
        // At fill 0.80 and rate 0.5, a frame of 0.02 s leaves 0.79. A step that lands below shown
        // is lifted to it by the next call.
        trail.SetFillAmount(red - OrvelEngine::Time::GetDeltaTime() * rate);
        return;
    }
    trail.SetFillAmount(shown);
    rate = rates.caughtUp;
}
