#pragma once
#include <cstdint>

#include "core/List.h"

namespace OrvelEngine
{
// What the frame walks read: an immutable snapshot of an authoritative list. A copy shares the
// snapshot (one reference, no element copied), so a walk that takes one keeps the entries it started
// with whatever its hooks do; assigning a list makes a new snapshot and leaves the old one to those
// still holding it. Adding copies the entries first when another holder shares them. Only the
// thread that runs the frame touches the lists, so the count of holders is a plain one.
template <class T>
class IterationList
{
public:
    using Items = System::Collections::Generic::List<T>;
    using ConstIterator = typename Items::ConstIterator;

    IterationList() = default;
    IterationList(const IterationList& other) : shared(other.shared)
    {
        if (shared != nullptr)
            ++shared->holders;
    }
    IterationList& operator=(const IterationList& other)
    {
        if (other.shared != nullptr)
            ++other.shared->holders;
        Let();
        shared = other.shared;
        return *this;
    }
    ~IterationList() { Let(); }

    IterationList& operator=(const Items& source)
    {
        Let();
        shared = source.Count() != 0 ? new Snapshot{1, source} : nullptr;
        return *this;
    }

    ConstIterator begin() const { return Get().begin(); }
    ConstIterator end() const { return Get().end(); }
    uint64_t Count() const { return shared != nullptr ? shared->items.Count() : 0; }
    // Unchecked: index must be below Count().
    const T& operator[](uint64_t index) const { return shared->items[index]; }
    // The entries as a list, for callers that want one.
    operator const Items&() const { return Get(); }

    void Add(const T& item)
    {
        if (shared == nullptr)
            shared = new Snapshot{1, Items()};
        else if (shared->holders != 1)
        {
            Snapshot* own = new Snapshot{1, shared->items};
            Let();
            shared = own;
        }
        shared->items.Add(item);
    }

private:
    struct Snapshot
    {
        uint64_t holders;
        Items items;
    };

    const Items& Get() const
    {
        static const Items empty;
        return shared != nullptr ? shared->items : empty;
    }
    void Let()
    {
        if (shared != nullptr && --shared->holders == 0)
            delete shared;
        shared = nullptr;
    }

    Snapshot* shared = nullptr; // null for no entries
};
} // namespace OrvelEngine
