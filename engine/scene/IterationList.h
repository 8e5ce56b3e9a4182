#pragma once
#include <cstdint>
#include <memory>

#include "core/List.h"

namespace OrvelEngine
{
// What the frame walks read: an immutable snapshot of an authoritative list. A copy shares the
// snapshot (one reference, no element copied), so a walk that takes one keeps the entries it started
// with whatever its hooks do; assigning a list makes a new snapshot and leaves the old one to those
// still holding it. Adding copies the entries first when another holder shares them.
template <class T>
class IterationList
{
public:
    using Items = System::Collections::Generic::List<T>;
    using ConstIterator = typename Items::ConstIterator;

    IterationList() = default;

    IterationList& operator=(const Items& source)
    {
        items = source.Count() != 0 ? std::make_shared<Items>(source) : std::shared_ptr<Items>();
        return *this;
    }

    ConstIterator begin() const { return Get().begin(); }
    ConstIterator end() const { return Get().end(); }
    uint64_t Count() const { return items ? items->Count() : 0; }
    // Unchecked: index must be below Count().
    const T& operator[](uint64_t index) const { return (*items)[index]; }
    // The entries as a list, for callers that want one.
    operator const Items&() const { return Get(); }

    void Add(const T& item)
    {
        if (!items || items.use_count() != 1)
            items = items ? std::make_shared<Items>(*items) : std::make_shared<Items>();
        items->Add(item);
    }

private:
    const Items& Get() const
    {
        static const Items empty;
        return items ? *items : empty;
    }

    std::shared_ptr<Items> items; // null for no entries
};
} // namespace OrvelEngine
