#pragma once
#include "engine/scene/YieldInstruction.h"

namespace OrvelEngine
{
// Waits a span of scaled game time, counted from its first poll and including the frame of that
// poll: at a time scale of 0 it never ends, and a duration of 0 or less ends at the first poll.
//
//     StartCoroutine(stde::shared_ptr<WaitForSeconds>(new WaitForSeconds(0.5f)), body);
class WaitForSeconds final : public YieldInstruction
{
public:
    explicit WaitForSeconds(float seconds);

    // Adds this frame's scaled delta, then answers whether the duration is reached.
    bool IsDone() override;

    float elapsed;  // seconds counted so far; 0 until the first poll
    float duration; // seconds to wait
};
} // namespace OrvelEngine
