#pragma once
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/String.h"

// The hash table behind HashSet and Dictionary. Its walk order is part of the engine's observable
// behaviour (a game object's tags are saved in it, the destroy pass visits roots in it), so it is
// our own and keeps these rules exactly:
// - all elements stand in one doubly linked sequence, and the elements of one bucket stand next to
//   each other in it; each bucket records the first and last element of its run;
// - a key whose bucket is empty is appended at the end of the sequence; a key whose bucket is
//   occupied goes just before that bucket's first element;
// - when count / buckets exceeds 1.0 the bucket count grows (x8 below 512, x2 from 512 on) and the
//   elements are linked in again, one by one, in their previous sequence order, by the same rule;
// - a copy keeps the bucket count and links the source's elements in sequence order by that rule,
//   so each bucket's run comes out reversed;
// - Clear, and a key removal that empties the table, go back to 8 buckets; erasing by position
//   never changes the bucket count.

namespace OrvelEngine
{
class Vector2Int;
}

namespace System
{
// Whether the address lies in a slot of an object pool (the object's start or any byte inside it);
// if so, the slot's stable key and a hash of the pool's class name (defined with the pools).
bool FindPooledObjectKey(const void* address, int64_t& key, uint64_t& salt) noexcept;
} // namespace System

namespace System::Collections::Generic
{
// 64-bit FNV-1a over raw bytes.
inline uint64_t Fnv1a(const unsigned char* bytes, uint64_t length)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint64_t i = 0; i < length; ++i)
    {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// FNV-1a over the little-endian bytes of an integer of size N (4 for int and enumerations, 8 for
// an address). Written out byte by byte so the result does not depend on the host's byte order.
template <class Unsigned>
uint64_t Fnv1aOfInteger(Unsigned value)
{
    unsigned char bytes[sizeof(Unsigned)];
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return Fnv1a(bytes, sizeof(Unsigned));
}

// The hash of a pointer key. A pointer into a pooled object hashes its class and the object's stable
// key (its slot, see ObjectPool.h) rather than where the memory happens to lie, so the walk order of
// a set of objects is the same in every run of the same program; any other address hashes its own
// eight bytes.
inline uint64_t HashAddress(const void* address)
{
    int64_t key;
    uint64_t salt;
    if (!System::FindPooledObjectKey(address, key, salt))
        return Fnv1aOfInteger(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address)));
    uint64_t hash = salt;
    for (size_t i = 0; i < sizeof(key); ++i)
    {
        hash ^= static_cast<unsigned char>(static_cast<uint64_t>(key) >> (8 * i));
        hash *= 1099511628211ull;
    }
    return hash;
}

template <class T, bool = std::is_enum<T>::value>
struct IntegerOf
{
    using type = std::make_unsigned_t<T>;
};
template <class T>
struct IntegerOf<T, true>
{
    using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};

// The hash of a key. Integers and enumerations hash their own bytes, pointers their address; the
// owning and observer pointers specialise this beside their own definition (the address they
// were made from, alive or not).
template <class T, class = void>
struct Hash
{
    static_assert(std::is_integral<T>::value || std::is_enum<T>::value, "no hash for this key type");
    uint64_t operator()(const T& value) const
    {
        return Fnv1aOfInteger(static_cast<typename IntegerOf<T>::type>(value));
    }
};

template <class T>
struct Hash<T*>
{
    uint64_t operator()(T* value) const { return HashAddress(value); }
};

// Characters in order, as many as the length, no terminator: "" hashes to the offset basis.
template <>
struct Hash<String>
{
    uint64_t operator()(const String& value) const
    {
        return Fnv1a(reinterpret_cast<const unsigned char*>(value.data()), value.size());
    }
};

// Not FNV-1a: x * 2147483647 + y in wrapping 32-bit arithmetic, taken as a signed value, so
// (0, 0) and (2, 2) share a hash.
template <>
struct Hash<OrvelEngine::Vector2Int>
{
    template <class V>
    uint64_t operator()(const V& value) const
    {
        const uint32_t mixed = static_cast<uint32_t>(value.x) * 2147483647u + static_cast<uint32_t>(value.y);
        return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(mixed)));
    }
};

// The key of a set's element is the element; the key of a dictionary's pair is its first.
struct ElementIsKey
{
    template <class V>
    const V& operator()(const V& value) const
    {
        return value;
    }
};

struct PairFirstIsKey
{
    template <class P>
    const typename P::first_type& operator()(const P& pair) const
    {
        return pair.first;
    }
};

// KeyOf gives the key of a stored value (the value itself for a set, the pair's first for a map).
template <class Value, class Key, class KeyOf>
class HashTable
{
    struct NodeBase
    {
        NodeBase* prev;
        NodeBase* next;
    };

    struct Node : NodeBase
    {
        template <class... Args>
        explicit Node(uint64_t hash, Args&&... args)
            : NodeBase{nullptr, nullptr}, hash(hash), value(std::forward<Args>(args)...)
        {
        }
        uint64_t hash; // the key's hash, kept so that growth and removal need not hash again
        Value value;
    };

    struct Bucket
    {
        Node* first; // first element of the bucket's run in the sequence; null when empty
        Node* last;  // last element of the run
    };

    template <bool Constant>
    class Position
    {
    public:
        using Reference = std::conditional_t<Constant, const Value&, Value&>;
        using Pointer = std::conditional_t<Constant, const Value*, Value*>;
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using pointer = Pointer;
        using reference = Reference;

        Position() = default;
        explicit Position(NodeBase* link) : link(link) {}
        // A read-write position converts to a read-only one.
        template <bool C = Constant, class = std::enable_if_t<C>>
        Position(const Position<false>& other) : link(other.link)
        {
        }

        Reference operator*() const { return static_cast<Node*>(link)->value; }
        Pointer operator->() const { return &static_cast<Node*>(link)->value; }
        Position& operator++()
        {
            link = link->next;
            return *this;
        }
        Position operator++(int)
        {
            Position before = *this;
            link = link->next;
            return before;
        }
        Position& operator--()
        {
            link = link->prev;
            return *this;
        }
        bool operator==(const Position& other) const { return link == other.link; }
        bool operator!=(const Position& other) const { return link != other.link; }

    private:
        friend class HashTable;
        friend class Position<!Constant>;
        NodeBase* link = nullptr;
    };

public:
    using Iterator = Position<false>;
    using ConstIterator = Position<true>;

    static constexpr uint64_t InitialBucketCount = 8;

    HashTable() { ResetBuckets(InitialBucketCount); }

    HashTable(const HashTable& other) { CopyFrom(other); }

    HashTable(HashTable&& other) : HashTable() { Swap(other); }

    HashTable& operator=(const HashTable& other)
    {
        if (this != &other)
        {
            DestroyAll();
            CopyFrom(other);
        }
        return *this;
    }

    HashTable& operator=(HashTable&& other)
    {
        if (this != &other)
        {
            Clear();
            Swap(other);
        }
        return *this;
    }

    ~HashTable() { DestroyAll(); }

    Iterator begin() { return Iterator(head.next); }
    Iterator end() { return Iterator(&head); }
    ConstIterator begin() const { return ConstIterator(head.next); }
    ConstIterator end() const { return ConstIterator(const_cast<NodeBase*>(&head)); }

    uint64_t Count() const { return count; }
    uint64_t BucketCount() const { return bucketCount; }
    float MaxLoadFactor() const { return maxLoadFactor; }

    Iterator Find(const Key& key)
    {
        Node* node = FindNode(key);
        return node ? Iterator(node) : end();
    }
    ConstIterator Find(const Key& key) const
    {
        Node* node = FindNode(key);
        return node ? ConstIterator(node) : end();
    }

    // Inserts a value built from args under key unless an equal key is present. Returns the
    // position of the element with that key and whether it is new. Nothing is built when the key
    // is present.
    template <class... Args>
    std::pair<Iterator, bool> Insert(const Key& key, Args&&... args)
    {
        const uint64_t hash = Hash<Key>()(key);
        Bucket& bucket = buckets[hash & mask];
        if (bucket.first)
        {
            // Searched from the run's last element back to its first.
            for (Node* node = bucket.last;; node = static_cast<Node*>(node->prev))
            {
                if (KeyOf()(node->value) == key)
                    return {Iterator(node), false};
                if (node == bucket.first)
                    break;
            }
        }
        Node* node = new Node(hash, std::forward<Args>(args)...);
        LinkIntoBucket(node, bucket);
        ++count;
        if (static_cast<float>(count) / static_cast<float>(bucketCount) > maxLoadFactor)
            Grow();
        return {Iterator(node), true};
    }

    // Removes the element of an equal key; an emptied table goes back to 8 buckets.
    uint64_t Remove(const Key& key)
    {
        Node* node = FindNode(key);
        if (!node)
            return 0;
        Unlink(node);
        delete node;
        if (count == 0)
            ResetBuckets(InitialBucketCount);
        return 1;
    }

    // Erases the element at a position (a walk that removes as it goes); returns the position
    // after it. The bucket count stays as it is.
    Iterator Erase(ConstIterator position)
    {
        Node* node = static_cast<Node*>(position.link);
        NodeBase* next = node->next;
        Unlink(node);
        delete node;
        return Iterator(next);
    }

    // Destroys every element in walk order and goes back to 8 buckets.
    void Clear()
    {
        DestroyAll();
        ResetBuckets(InitialBucketCount);
    }

private:
    Node* FindNode(const Key& key) const
    {
        const Bucket& bucket = buckets[Hash<Key>()(key) & mask];
        if (!bucket.first)
            return nullptr;
        for (Node* node = bucket.first;; node = static_cast<Node*>(node->next))
        {
            if (KeyOf()(node->value) == key)
                return node;
            if (node == bucket.last)
                return nullptr;
        }
    }

    // Links node into the sequence by the bucket rule: appended when its bucket is empty,
    // otherwise placed before the bucket's first element.
    void LinkIntoBucket(Node* node, Bucket& bucket)
    {
        NodeBase* before = bucket.first ? static_cast<NodeBase*>(bucket.first) : &head;
        node->next = before;
        node->prev = before->prev;
        before->prev->next = node;
        before->prev = node;
        if (!bucket.first)
            bucket.last = node;
        bucket.first = node;
    }

    void Unlink(Node* node)
    {
        Bucket& bucket = buckets[node->hash & mask];
        if (bucket.first == node && bucket.last == node)
            bucket.first = bucket.last = nullptr;
        else if (bucket.first == node)
            bucket.first = static_cast<Node*>(node->next);
        else if (bucket.last == node)
            bucket.last = static_cast<Node*>(node->prev);
        node->prev->next = node->next;
        node->next->prev = node->prev;
        --count;
    }

    void Grow()
    {
        const uint64_t grown = bucketCount < 512 ? bucketCount * 8 : bucketCount * 2;
        std::vector<Node*> order;
        order.reserve(count);
        for (NodeBase* link = head.next; link != &head; link = link->next)
            order.push_back(static_cast<Node*>(link));
        ResetBuckets(grown);
        head.prev = head.next = &head;
        for (Node* node : order)
            LinkIntoBucket(node, buckets[node->hash & mask]);
    }

    void CopyFrom(const HashTable& other)
    {
        ResetBuckets(other.bucketCount);
        for (const NodeBase* link = other.head.next; link != &other.head; link = link->next)
        {
            const Node* source = static_cast<const Node*>(link);
            Node* node = new Node(source->hash, source->value);
            LinkIntoBucket(node, buckets[node->hash & mask]);
            ++count;
        }
    }

    void DestroyAll()
    {
        NodeBase* link = head.next;
        head.prev = head.next = &head;
        count = 0;
        while (link != &head)
        {
            NodeBase* next = link->next;
            delete static_cast<Node*>(link);
            link = next;
        }
        for (Bucket& bucket : buckets)
            bucket.first = bucket.last = nullptr;
    }

    void ResetBuckets(uint64_t newCount)
    {
        bucketCount = newCount;
        mask = newCount - 1;
        buckets.assign(newCount, Bucket{nullptr, nullptr});
    }

    void Swap(HashTable& other)
    {
        // The sentinels live inside the tables, so the first and last nodes are relinked.
        std::swap(head, other.head);
        Relink(head, other.head);
        Relink(other.head, head);
        std::swap(count, other.count);
        std::swap(buckets, other.buckets);
        std::swap(bucketCount, other.bucketCount);
        std::swap(mask, other.mask);
    }

    // After a swap of sentinels: head's neighbours still point at the old sentinel.
    void Relink(NodeBase& sentinel, NodeBase& old)
    {
        if (sentinel.next == &sentinel || sentinel.next == &old)
        {
            sentinel.prev = sentinel.next = &sentinel;
            return;
        }
        sentinel.next->prev = &sentinel;
        sentinel.prev->next = &sentinel;
    }

    float maxLoadFactor = 1.0f;         // growth threshold of count / buckets; never changes
    NodeBase head{&head, &head};          // sentinel of the element sequence: the end position
    uint64_t count = 0;                 // number of elements in the sequence
    std::vector<Bucket> buckets;        // per bucket, its run in the sequence
    uint64_t bucketCount = 0;           // a power of two, 8 when empty
    uint64_t mask = 0;                  // bucketCount - 1
};
} // namespace System::Collections::Generic
