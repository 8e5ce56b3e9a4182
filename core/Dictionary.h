#pragma once
#include <cstdint>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "core/HashTable.h"
#include "core/IEnumerable.h"

namespace System::Collections::Generic
{
// A map over the engine's hash table: never two equal keys; walked in the table's sequence (see
// HashTable.h). A position holds one pair, the key read-only and the value read-write; adding
// never moves a pair, removing invalidates only the removed pair's position.
template <class K, class V>
class Dictionary : public IEnumerable<typename HashTable<std::pair<const K, V>, K, PairFirstIsKey>::Iterator>
{
    using Table = HashTable<std::pair<const K, V>, K, PairFirstIsKey>;

public:
    using Iterator = typename Table::Iterator;
    using ConstIterator = typename Table::ConstIterator;

    Dictionary() = default;
    // A copy keeps the bucket count and reverses each bucket's run (see HashTable.h); a moved-from
    // collection is left empty with 8 buckets.
    Dictionary(const Dictionary&) = default;
    Dictionary(Dictionary&&) = default;
    Dictionary& operator=(const Dictionary&) = default;
    Dictionary& operator=(Dictionary&&) = default;
    ~Dictionary() override = default;

    Iterator begin() override { return table.begin(); }
    Iterator end() override { return table.end(); }
    ConstIterator begin() const { return table.begin(); }
    ConstIterator end() const { return table.end(); }

    uint64_t Count() const { return table.Count(); }

    // Throws "key exists" (and changes nothing) when an equal key is present.
    void Add(const K& key, const V& value)
    {
        if (table.Find(key) != table.end())
            throw "key exists";
        table.Insert(key, key, value);
    }

    // The value of key; an absent key is first inserted with a default value (zero, empty, null).
    V& operator[](const K& key)
    {
        return table.Insert(key, std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple())
            .first->second;
    }

    // The value of a present key; an absent key throws std::out_of_range.
    V& At(const K& key)
    {
        Iterator found = table.Find(key);
        if (found == table.end())
            throw std::out_of_range("invalid unordered_map<K, T> key");
        return found->second;
    }
    const V& At(const K& key) const
    {
        ConstIterator found = table.Find(key);
        if (found == table.end())
            throw std::out_of_range("invalid unordered_map<K, T> key");
        return found->second;
    }

    bool ContainsKey(const K& key) const { return table.Find(key) != table.end(); }

    // Copies the value of a present key into out; out is left alone when the key is absent.
    bool TryGetValue(const K& key, V& out) const
    {
        ConstIterator found = table.Find(key);
        if (found == table.end())
            return false;
        out = found->second;
        return true;
    }

    uint64_t Remove(const K& key) { return table.Remove(key); }

    // For a walk that removes as it goes: returns the position after the erased pair.
    Iterator Erase(ConstIterator position) { return table.Erase(position); }

    void Clear() { table.Clear(); }

    uint64_t BucketCount() const { return table.BucketCount(); }

private:
    Table table; // the pairs
};
} // namespace System::Collections::Generic
