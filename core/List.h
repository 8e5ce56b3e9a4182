#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/IEnumerable.h"

namespace System::Collections::Generic
{
// A growable contiguous array. Adding or inserting may move every element (all positions taken
// before become invalid); removing invalidates the positions from the removal point on.
// Elements compare with ==, which for owning and observer pointers means the same address.
template <class T>
class List : public IEnumerable<typename std::vector<T>::iterator>
{
public:
    using Iterator = typename std::vector<T>::iterator;
    using ConstIterator = typename std::vector<T>::const_iterator;

    List() = default;
    List(std::initializer_list<T> values) : items(values) {}
    List(const List&) = default;
    List(List&&) noexcept = default;
    List& operator=(const List&) = default;
    List& operator=(List&&) noexcept = default;
    // Elements go first to last, so a list of owners releases its first element's owner first.
    ~List() override { Clear(); }

    Iterator begin() override { return items.begin(); }
    Iterator end() override { return items.end(); }
    ConstIterator begin() const { return items.begin(); }
    ConstIterator end() const { return items.end(); }

    uint64_t Count() const { return items.size(); }

    void Add(const T& item) { items.push_back(item); }
    void Add(T&& item) { items.push_back(std::move(item)); }

    // Inserts before the element at index; index == Count() appends.
    void Insert(uint64_t index, const T& item) { items.insert(items.begin() + index, item); }

    // Removes every element equal to item, keeping the others in order.
    void Remove(const T& item)
    {
        // item may be one of our own elements, which the compaction would overwrite mid-pass.
        const T key = item;
        RemoveWhere([&key](const T& element) { return element == key; });
    }

    // Removes every element equal to any element of removed, keeping the others in order.
    void RemoveAll(const List& removed)
    {
        if (&removed == this)
        {
            Clear();
            return;
        }
        RemoveWhere([&removed](const T& element) {
            for (const T& r : removed.items)
                if (element == r)
                    return true;
            return false;
        });
    }

    // Erases one position or a run of positions; returns the position after the erased ones.
    Iterator Erase(Iterator position) { return items.erase(position); }
    Iterator Erase(Iterator first, Iterator last) { return items.erase(first, last); }

    // Unchecked: index must be below Count().
    T& operator[](uint64_t index) { return items[index]; }
    const T& operator[](uint64_t index) const { return items[index]; }

    // Unchecked: the list must not be empty.
    T Last() const { return items.back(); }

    // Destroys every element, first to last.
    void Clear() { items.clear(); }

private:
    // The one stable compaction pass behind Remove and RemoveAll: survivors move down into the
    // next free slot, then the tail is destroyed. Returns at once when nothing matches.
    template <class Predicate>
    void RemoveWhere(Predicate matches)
    {
        Iterator write = items.begin();
        while (write != items.end() && !matches(*write))
            ++write;
        if (write == items.end())
            return;
        for (Iterator read = write + 1; read != items.end(); ++read)
            if (!matches(*read))
                *write++ = std::move(*read);
        items.erase(write, items.end());
    }

    std::vector<T> items; // the elements in index order
};
} // namespace System::Collections::Generic
