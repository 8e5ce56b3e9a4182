#pragma once
#include <cstdint>
#include <initializer_list>

#include "core/HashTable.h"
#include "core/IEnumerable.h"

namespace System::Collections::Generic
{
// A set over the engine's hash table: never two equal elements; walked in the table's sequence
// (see HashTable.h). Positions are read-only; adding never moves an element, removing invalidates
// only the removed element's position.
template <class T>
class HashSet : public IEnumerable<typename HashTable<T, T, ElementIsKey>::ConstIterator>
{
    using Table = HashTable<T, T, ElementIsKey>;

public:
    using Iterator = typename Table::ConstIterator;
    using ConstIterator = typename Table::ConstIterator;

    HashSet() = default;
    HashSet(std::initializer_list<T> values)
    {
        for (const T& value : values)
            Add(value);
    }
    // A copy keeps the bucket count and reverses each bucket's run (see HashTable.h); a moved-from
    // collection is left empty with 8 buckets.
    HashSet(const HashSet&) = default;
    HashSet(HashSet&&) = default;
    HashSet& operator=(const HashSet&) = default;
    HashSet& operator=(HashSet&&) = default;
    ~HashSet() override = default;

    Iterator begin() override { return table.begin(); }
    Iterator end() override { return table.end(); }
    ConstIterator begin() const { return table.begin(); }
    ConstIterator end() const { return table.end(); }

    uint64_t Count() const { return table.Count(); }

    // An equal element already present leaves the set and its order unchanged.
    void Add(const T& item) { table.Insert(item, item); }

    uint64_t Remove(const T& item) { return table.Remove(item); }

    bool Contains(const T& item) const { return table.Find(item) != table.end(); }

    // For a walk that removes as it goes: returns the position after the erased element.
    Iterator Erase(Iterator position) { return table.Erase(position); }

    void Clear() { table.Clear(); }

    uint64_t BucketCount() const { return table.BucketCount(); }

private:
    Table table; // the elements
};
} // namespace System::Collections::Generic
