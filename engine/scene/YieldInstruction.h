#pragma once

namespace OrvelEngine
{
// What a coroutine waits for. The script polls IsDone once per update of its own; the first poll that
// answers true runs the coroutine's body.
//
// There is no virtual destructor: an instruction is always released by the owning pointer that was
// made from the concrete class, whose control block deletes it as that class.
class YieldInstruction
{
public:
    virtual bool IsDone() = 0;

protected:
    YieldInstruction() = default;
    ~YieldInstruction() = default;
};
} // namespace OrvelEngine
