#pragma once
#include <cstdint>
#include <initializer_list>
#include <list>

#include "core/IEnumerable.h"

namespace System::Collections::Generic
{
// A doubly linked list with a sentinel (the end position) and an element count. Adding never
// moves an element; removing invalidates only the removed element's position.
template <class T>
class LinkedList : public IEnumerable<typename std::list<T>::iterator>
{
public:
    using Iterator = typename std::list<T>::iterator;
    using ConstIterator = typename std::list<T>::const_iterator;

    LinkedList() = default;
    LinkedList(std::initializer_list<T> values) : nodes(values) {}
    LinkedList(const LinkedList&) = default;
    LinkedList(LinkedList&&) noexcept = default;
    LinkedList& operator=(const LinkedList&) = default;
    LinkedList& operator=(LinkedList&&) noexcept = default;
    ~LinkedList() override { Clear(); }

    Iterator begin() override { return nodes.begin(); }
    Iterator end() override { return nodes.end(); }
    ConstIterator begin() const { return nodes.begin(); }
    ConstIterator end() const { return nodes.end(); }

    uint64_t Count() const { return nodes.size(); }

    void AddLast(const T& item) { nodes.push_back(item); }
    void AddFirst(const T& item) { nodes.push_front(item); }

    // Unchecked: the list must not be empty.
    void RemoveLast() { nodes.pop_back(); }
    void RemoveFirst() { nodes.pop_front(); }
    T& Last() { return nodes.back(); }
    const T& Last() const { return nodes.back(); }
    T& First() { return nodes.front(); }
    const T& First() const { return nodes.front(); }

    bool Contains(const T& item) const
    {
        for (const T& element : nodes)
            if (element == item)
                return true;
        return false;
    }

    // Removes every element equal to item.
    void Remove(const T& item)
    {
        // item may be one of our own elements, which would die under the comparison.
        const T key = item;
        for (Iterator it = nodes.begin(); it != nodes.end();)
            it = *it == key ? nodes.erase(it) : std::next(it);
    }

    // Destroys every element, first to last.
    void Clear() { nodes.clear(); }

private:
    std::list<T> nodes; // the elements, first to last
};
} // namespace System::Collections::Generic
