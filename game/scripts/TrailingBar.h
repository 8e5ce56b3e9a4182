#pragma once

namespace OrvelEngine::UI
{
class Image;
}

// The red bar behind a health bar: it shows what a hit took and drains down to the health left.
// Rates are fill shares per second, the gap a fill share; each bar keeps its own.
struct TrailingBarRates
{
    float start;     // the drain rate a bar starts with
    float bigHit;    // the rate once the trail is more than bigHitGap behind, until it has caught up
    float bigHitGap; // how far behind a trail must be to count as a big hit's
    float caughtUp;  // the rate taken while the trail is not behind
};

// One frame of the trail behind a bar that shows shown: above it, the trail drains at rate (raised
// to rates.bigHit after a big hit); at or below it, the trail takes shown and rate becomes
// rates.caughtUp.
void FollowTrailingBar(OrvelEngine::UI::Image& trail, float shown, float& rate, const TrailingBarRates& rates);
