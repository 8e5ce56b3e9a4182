/*
 * Pins down the exact behaviour of the hash functions and of the hashed and sequential
 * collections: hash values, bucket counts, walk order, and what copying, moving and erasing leave
 * behind. Small helpers copy a collection's walk into a plain vector, so a comparison checks the
 * order as well as the membership. The expected orders are worked out by hand from which keys
 * share a bucket, so a change to the hash or to the growth rule alters them too. Each test builds
 * its own collections and shares no state with the others, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Dictionary.h"
#include "core/HashSet.h"
#include "core/LinkedList.h"
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2Int.h"

using System::Collections::Generic::Dictionary;
using System::Collections::Generic::Hash;
using System::Collections::Generic::HashSet;
using System::Collections::Generic::LinkedList;
using System::Collections::Generic::List;

// Bucket facts the hand-worked orders below rest on. FNV-1a's low k bits depend only on the low
// k bits of each byte, so ints that differ by a multiple of 8 share a bucket of 8, and ints that
// differ by a multiple of 64 share a bucket in any table of up to 64 buckets. In 8 buckets the ints
// 0..7 land in buckets 5, 4, 7, 6, 1, 0, 3, 2: all different.

namespace
{
template <class Collection>
std::vector<int> Walk(const Collection& collection)
{
    std::vector<int> keys;
    for (const auto& element : collection)
        keys.push_back(element);
    return keys;
}

template <class V>
std::vector<int> WalkKeys(const Dictionary<int, V>& dictionary)
{
    std::vector<int> keys;
    for (const auto& pair : dictionary)
        keys.push_back(pair.first);
    return keys;
}

// Adds 0 to count - 1 in ascending order, so the count alone decides the table size: 9 keys end in
// 64 buckets, 100 keys in 512.
HashSet<int> SetOfRange(int count)
{
    HashSet<int> set;
    for (int i = 0; i < count; ++i)
        set.Add(i);
    return set;
}

enum class TestKey
{
    A = 0,
    B = 1
};

// Records its destruction, to observe the order in which a collection destroys its elements.
struct Tracer
{
    int id = -1;
    // Null until a test sets it on the stored elements. The temporaries passed to an Add method,
    // and old copies a growing List leaves behind, therefore die without being recorded.
    std::vector<int>* destroyed = nullptr;
    ~Tracer()
    {
        if (destroyed)
            destroyed->push_back(id);
    }
};
} // namespace

TEST(Hash, Fnv1aOverTheKeysBytes)
{
    EXPECT_EQ(Hash<String>()(String()), 0xcbf29ce484222325ull);
    EXPECT_EQ(Hash<String>()(String("a")), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Hash<int>()(0), 0x4d25767f9dce13f5ull);
    EXPECT_EQ(Hash<int>()(0) & 7, 5u);
    // The bytes go in memory order, lowest first, so this value holds for a little-endian machine:
    // 1 is hashed as 01 00 00 00.
    EXPECT_EQ(Hash<int>()(1), 0xad2aca7747985764ull);
    EXPECT_EQ(Hash<int>()(-1), 0x994f76653e2a3951ull);
    // An enumeration hashes the four bytes of its value, like the int.
    EXPECT_EQ(Hash<TestKey>()(TestKey::B), Hash<int>()(1));
    // A pointer hashes the eight bytes of its address.
    EXPECT_EQ(Hash<int*>()(nullptr), 0xa8c7f832281a39c5ull);
    // The address is only hashed, never read through, so it need not point at an object.
    EXPECT_EQ(Hash<int*>()(reinterpret_cast<int*>(0x10)), 0x987468c2d70edbd5ull);
}

TEST(Hash, Vector2IntMixesItsMembersIn32Bits)
{
    using OrvelEngine::Vector2Int;
    struct Case
    {
        Vector2Int key;
        int32_t hash; // as a signed 32-bit value, widened to the 64-bit hash
        uint64_t bucketOf8;
    };
    // Every row fits x * 2147483647 + y wrapped to 32 bits. For (1, 1) the sum passes the largest
    // int and wraps to INT32_MIN; for (2, 2) the product wraps to -2 and adding 2 gives 0.
    const Case cases[] = {
        {Vector2Int(1, 0), 2147483647, 7},
        {Vector2Int(0, 1), 1, 1},
        {Vector2Int(1, 1), INT32_MIN, 0},
        {Vector2Int(0, 0), 0, 0},
        {Vector2Int(2, 2), 0, 0},
        {Vector2Int(2, 3), 1, 1},
        {Vector2Int(-1, 0), -2147483647, 1},
    };
    for (const Case& c : cases)
    {
        const uint64_t hash = Hash<Vector2Int>()(c.key);
        // The expected value is sign-extended before the unsigned comparison, so a negative hash
        // must have its upper 32 bits set: INT32_MIN becomes 0xFFFFFFFF80000000.
        EXPECT_EQ(hash, static_cast<uint64_t>(static_cast<int64_t>(c.hash))) << c.key.x << ", " << c.key.y;
        EXPECT_EQ(hash & 7, c.bucketOf8) << c.key.x << ", " << c.key.y;
    }

    // (0, 0) and (2, 2) share a bucket; the members tell them apart, and the later one walks first.
    Dictionary<Vector2Int, int> cells;
    cells[Vector2Int(0, 0)] = 1;
    cells[Vector2Int(2, 2)] = 2;
    EXPECT_EQ(cells.Count(), 2u);
    EXPECT_EQ(cells.At(Vector2Int(0, 0)), 1);
    EXPECT_EQ(cells.begin()->second, 2);
}

TEST(HashSet, WalkOrderFollowsTheBucketRuns)
{
    struct Op
    {
        char kind; // '+' adds, '-' removes
        int key;
    };
    struct Case
    {
        const char* name;
        std::vector<Op> ops;
        std::vector<int> walk;
        uint64_t buckets;
    };
    // Key 8 is the ninth and shares bucket 5 with 0 while there are 8 buckets, so it is linked in
    // before 0. Only then does the table grow, which is why 8 walks first although 0 and 8 have
    // separate buckets among 64.
    std::vector<Op> addNine, addNineRemoveNine;
    for (int i = 0; i <= 8; ++i)
        addNine.push_back({'+', i});
    addNineRemoveNine = addNine;
    for (int i = 0; i <= 8; ++i)
        addNineRemoveNine.push_back({'-', i});

    // A key whose bucket is empty goes to the end of the sequence; a key whose bucket is occupied
    // goes just before that bucket's first element. With 0, 1, 8, 16 the walk becomes 0, then 0 1,
    // then 8 0 1, then 16 8 0 1. Growth applies the same rule to the old sequence from its start:
    // 64 0 1 and so on puts 64 at the end, then 0 before it, giving 0 64 1.
    const Case cases[] = {
        {"distinct buckets walk in insertion order", {{'+', 0}, {'+', 1}, {'+', 2}, {'+', 3}}, {0, 1, 2, 3}, 8},
        {"a key of an occupied bucket goes before that bucket's first",
         {{'+', 0}, {'+', 1}, {'+', 2}, {'+', 3}, {'+', 8}},
         {8, 0, 1, 2, 3},
         8},
        {"each new key of a run goes before the run", {{'+', 0}, {'+', 1}, {'+', 8}, {'+', 16}}, {16, 8, 0, 1}, 8},
        {"a present element changes nothing", {{'+', 0}, {'+', 8}, {'+', 0}, {'+', 8}}, {8, 0}, 8},
        {"removing the run's first narrows the run",
         {{'+', 0}, {'+', 8}, {'+', 16}, {'-', 16}, {'+', 24}},
         {24, 8, 0},
         8},
        {"removing the run's middle", {{'+', 0}, {'+', 8}, {'+', 16}, {'-', 8}, {'+', 24}}, {24, 16, 0}, 8},
        {"removing the run's last", {{'+', 0}, {'+', 8}, {'+', 1}, {'-', 0}, {'+', 16}}, {16, 8, 1}, 8},
        {"an emptied bucket appends again", {{'+', 0}, {'+', 1}, {'-', 0}, {'+', 8}}, {1, 8}, 8},
        {"removing an absent key changes nothing", {{'+', 0}, {'-', 1}, {'-', 8}}, {0}, 8},
        {"the ninth key grows the table to 64", addNine, {8, 0, 1, 2, 3, 4, 5, 6, 7}, 64},
        {"growth links the old sequence in again, so a run still shared comes out reversed",
         {{'+', 0}, {'+', 64}, {'+', 1}, {'+', 2}, {'+', 3}, {'+', 4}, {'+', 5}, {'+', 6}, {'+', 7}},
         {0, 64, 1, 2, 3, 4, 5, 6, 7},
         64},
        {"removing every key returns to 8 buckets", addNineRemoveNine, {}, 8},
    };
    for (const Case& c : cases)
    {
        HashSet<int> set;
        for (const Op& op : c.ops)
        {
            if (op.kind == '+')
                set.Add(op.key);
            else
                set.Remove(op.key);
        }
        EXPECT_EQ(Walk(set), c.walk) << c.name;
        EXPECT_EQ(set.Count(), c.walk.size()) << c.name;
        EXPECT_EQ(set.BucketCount(), c.buckets) << c.name;
        // The walk follows the sequence while a lookup goes through the buckets, so this catches
        // an element that is still linked in but can no longer be found.
        for (int key : c.walk)
            EXPECT_TRUE(set.Contains(key)) << c.name << ": " << key;
    }
}

TEST(HashSet, GrowsByEightBelow512AndByTwoFromThereOn)
{
    struct Case
    {
        int count;
        uint64_t buckets;
    };
    // The counts come in pairs around each limit: the last that fits and the first that does not.
    // A table holds as many elements as it has buckets, so 64 keys stay in 64 buckets and the 65th
    // brings 512.
    const Case cases[] = {{8, 8}, {9, 64}, {64, 64}, {65, 512}, {512, 512}, {513, 1024}, {1024, 1024}, {1025, 2048}};
    for (const Case& c : cases)
    {
        const HashSet<int> set = SetOfRange(c.count);
        EXPECT_EQ(set.BucketCount(), c.buckets) << c.count;
        EXPECT_EQ(set.Count(), static_cast<uint64_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(set.Contains(i)) << c.count << ": " << i;
        // The keys run from 0 to count - 1, so count itself is the first one absent.
        EXPECT_FALSE(set.Contains(c.count));
    }
}

TEST(HashSet, CopyKeepsTheBucketCountAndReversesEachRun)
{
    struct Case
    {
        const char* name;
        std::vector<int> added;
        std::vector<int> sourceWalk;
        std::vector<int> copyWalk;
        uint64_t buckets;
    };
    // A copy adds the source's elements in walk order under the usual rule, so 16 8 0 becomes 16,
    // then 8 16, then 0 8 16. The last case also shows that the copy has its 64 buckets before the
    // first element goes in: starting at 8 and growing on the ninth key would reverse the run of 0
    // and 64 twice and give 0 64 again.
    const Case cases[] = {
        {"runs of one keep their order", {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, 8},
        {"a run of three is reversed in place", {0, 1, 8, 16}, {16, 8, 0, 1}, {0, 8, 16, 1}, 8},
        {"a grown table copies at 64 buckets", {0, 64, 1, 2, 3, 4, 5, 6, 7}, {0, 64, 1, 2, 3, 4, 5, 6, 7},
         {64, 0, 1, 2, 3, 4, 5, 6, 7}, 64},
    };
    for (const Case& c : cases)
    {
        HashSet<int> source;
        for (int key : c.added)
            source.Add(key);
        // The copy's expected order is derived from this one, so a mismatch here ends the test.
        ASSERT_EQ(Walk(source), c.sourceWalk) << c.name;

        const HashSet<int> constructed(source);
        EXPECT_EQ(Walk(constructed), c.copyWalk) << c.name;
        EXPECT_EQ(constructed.BucketCount(), c.buckets) << c.name;

        // The larger table makes the difference visible: assignment must take over the source's
        // bucket count, not keep the 512 it had.
        HashSet<int> assigned = SetOfRange(100); // 512 buckets before the assignment
        assigned = source;
        EXPECT_EQ(Walk(assigned), c.copyWalk) << c.name;
        EXPECT_EQ(assigned.BucketCount(), c.buckets) << c.name;

        EXPECT_EQ(Walk(source), c.sourceWalk) << c.name << ": the source is untouched";
    }
}

TEST(HashSet, MoveTakesTheElementsAndLeavesAnEmptyTable)
{
    HashSet<int> source = SetOfRange(9);
    HashSet<int> moved(std::move(source));
    EXPECT_EQ(Walk(moved), (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(moved.BucketCount(), 64u);
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(source.BucketCount(), 8u);
    source.Add(3); // still a working table
    EXPECT_EQ(Walk(source), std::vector<int>{3});

    // The target starts with 0 and 1, which the move assignment must drop and not merge with what
    // it receives.
    HashSet<int> target = SetOfRange(2);
    target = std::move(moved);
    EXPECT_EQ(Walk(target), (std::vector<int>{8, 0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(moved.Count(), 0u);
}

TEST(HashSet, ErasingDuringAWalkKeepsTheBucketCountWhileClearResetsIt)
{
    HashSet<int> set = SetOfRange(9);
    // Erase invalidates the position it is given and returns the one after it, so the loop
    // advances either through that result or through std::next, never both.
    for (auto it = set.begin(); it != set.end();)
        it = *it % 2 == 0 ? set.Erase(it) : std::next(it);
    EXPECT_EQ(Walk(set), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(set.BucketCount(), 64u);

    // Emptying the set by position leaves 64 buckets, whereas removing every element by key
    // returned the table to 8 in the walk-order cases.
    for (auto it = set.begin(); it != set.end();)
        it = set.Erase(it);
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(set.BucketCount(), 64u) << "erasing by position never shrinks the table";
    set.Add(0);
    set.Add(64);
    EXPECT_EQ(Walk(set), (std::vector<int>{64, 0})) << "0 and 64 still share a bucket of 64";

    set.Clear();
    EXPECT_EQ(set.BucketCount(), 8u);
    EXPECT_EQ(set.Count(), 0u);
}

TEST(HashSet, StringsCompareByteForByte)
{
    // "Player" and "player" even share a bucket of 8, so only the comparison tells them apart.
    ASSERT_EQ(Hash<String>()(String("Player")) & 7, Hash<String>()(String("player")) & 7);
    HashSet<String> tags;
    tags.Add("Player");
    EXPECT_TRUE(tags.Contains("Player"));
    EXPECT_FALSE(tags.Contains("player"));
    tags.Add("player");
    tags.Add("Player");
    EXPECT_EQ(tags.Count(), 2u);
    // The second spelling was added to an occupied bucket and so walks first; adding the first
    // spelling again neither duplicated nor moved it.
    EXPECT_EQ(std::vector<String>(tags.begin(), tags.end()), (std::vector<String>{"player", "Player"}));
    EXPECT_EQ(tags.Remove("PLAYER"), 0u);
    EXPECT_EQ(tags.Remove("Player"), 1u);
    EXPECT_EQ(std::vector<String>(tags.begin(), tags.end()), std::vector<String>{"player"});
}

TEST(HashSet, ObserversCompareByTheAddressTheyWereMadeFrom)
{
    // Both objects live in one piece of storage, the second built after the first died, as a
    // reused pool slot gives it.
    struct Item
    {
        int value = 0;
    };
    alignas(Item) unsigned char storage[sizeof(Item)];
    // The object is built inside a local array, so the owner must run only its destructor; the
    // default delete would free memory that never came from the heap.
    auto destroyOnly = [](Item* item) { item->~Item(); };

    HashSet<stde::observer_ptr<Item>> set;
    stde::shared_ptr<Item> first(new (storage) Item(), destroyOnly);
    set.Add(first);
    // A second observer of the first object, kept so that the dead entry can still be looked up
    // and removed after its owner is gone.
    const stde::observer_ptr<Item> stale(first);
    first.reset();
    EXPECT_TRUE(set.Contains(stale)) << "a dead entry is still found";

    stde::shared_ptr<Item> second(new (storage) Item(), destroyOnly);
    const stde::observer_ptr<Item> fresh(second);
    EXPECT_TRUE(set.Contains(fresh)) << "a new object at the same address equals the stale entry";
    // Equal addresses make this a duplicate, so the set keeps the expired entry and does not store
    // the new observer. The weak count of 2 below confirms it: a stored copy would make it 3.
    set.Add(fresh);
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_TRUE(set.begin()->expired()) << "the first entry stays";

    EXPECT_EQ(second.weak_count(), 2) << "the owners' reference and the local observer";
    EXPECT_EQ(set.Remove(stale), 1u);
    EXPECT_EQ(set.Count(), 0u);
    {
        HashSet<stde::observer_ptr<Item>> held;
        held.Add(second);
        EXPECT_EQ(second.weak_count(), 3);
    }
    EXPECT_EQ(second.weak_count(), 2) << "destroying a set gives up each element's weak reference";
    second.reset();
}

TEST(Dictionary, AddOfAPresentKeyThrowsAndChangesNothing)
{
    Dictionary<int, String> names;
    names.Add(0, "zero");
    names.Add(8, "eight");
    // Add refuses a present key by throwing a plain string, so the handler has to catch const
    // char*; an exception derived from std::exception would not match it.
    try
    {
        names.Add(0, "again");
        FAIL() << "no exception";
    }
    catch (const char* message)
    {
        EXPECT_STREQ(message, "key exists");
    }
    EXPECT_EQ(names.Count(), 2u);
    EXPECT_EQ(WalkKeys(names), (std::vector<int>{8, 0}));
    EXPECT_EQ(names.At(0), "zero");
}

TEST(Dictionary, LookupsByKey)
{
    Dictionary<int, int> values;
    // Reading through the index operator inserts the missing key with a value of 0, which is why
    // the next line finds it.
    EXPECT_EQ(values[5], 0) << "an absent key reads as a default value";
    EXPECT_TRUE(values.ContainsKey(5));
    values[5] = 50;
    values[13] += 7; // 13 shares 5's bucket of 8
    EXPECT_EQ(WalkKeys(values), (std::vector<int>{13, 5}));
    EXPECT_EQ(values.At(5), 50);
    EXPECT_EQ(values.At(13), 7);
    EXPECT_THROW(values.At(6), std::out_of_range);
    EXPECT_FALSE(values.ContainsKey(6));
    EXPECT_EQ(values.Count(), 2u) << "At and ContainsKey insert nothing";

    // The starting value is one the dictionary never holds, so it shows that a failed lookup
    // leaves the output alone.
    int out = -1;
    EXPECT_FALSE(values.TryGetValue(6, out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(values.TryGetValue(13, out));
    EXPECT_EQ(out, 7);

    EXPECT_EQ(values.Remove(6), 0u);
    EXPECT_EQ(values.Remove(5), 1u);
    EXPECT_EQ(WalkKeys(values), std::vector<int>{13});
}

TEST(Dictionary, CopyAndPositionalErase)
{
    Dictionary<int, String> source;
    for (int key : {0, 8, 16, 1})
        source.Add(key, std::to_string(key));
    ASSERT_EQ(WalkKeys(source), (std::vector<int>{16, 8, 0, 1}));
    Dictionary<int, String> copy(source);
    EXPECT_EQ(WalkKeys(copy), (std::vector<int>{0, 8, 16, 1}));
    EXPECT_EQ(copy.At(16), "16");

    // The suffix is added before the erase decision, while the position is still valid. Keys 0 and
    // 16 are multiples of 16 and go; 8 and 1 stay.
    for (auto it = copy.begin(); it != copy.end();)
    {
        it->second += "!"; // values are writable through a position
        it = it->first % 16 == 0 ? copy.Erase(it) : std::next(it);
    }
    EXPECT_EQ(WalkKeys(copy), (std::vector<int>{8, 1}));
    EXPECT_EQ(copy.At(8), "8!");
}

TEST(Collections, DestroyElementsInWalkOrder)
{
    std::vector<int> destroyed;
    {
        List<Tracer> list;
        list.Add(Tracer{1, nullptr});
        list.Add(Tracer{2, nullptr});
        list.Add(Tracer{3, nullptr});
        // Recording is switched on once all the elements are in place, so only the destruction of
        // the list itself is logged, at the end of the inner scope.
        for (Tracer& t : list)
            t.destroyed = &destroyed;
    }
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));

    destroyed.clear();
    {
        LinkedList<Tracer> list;
        list.AddLast(Tracer{2, nullptr});
        list.AddFirst(Tracer{1, nullptr});
        list.AddLast(Tracer{3, nullptr});
        for (Tracer& t : list)
            t.destroyed = &destroyed;
    }
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));

    destroyed.clear();
    {
        Dictionary<int, Tracer> dictionary;
        // The index operator creates each element inside the dictionary. Key 8 joins the bucket of
        // 0 and goes before it, so the walk, and with it the destruction, runs 8, 0, 1.
        for (int key : {0, 1, 8})
            dictionary[key].id = key;
        for (auto& pair : dictionary)
            pair.second.destroyed = &destroyed;
        dictionary.Clear();
        EXPECT_EQ(destroyed, (std::vector<int>{8, 0, 1})) << "Clear";
        EXPECT_EQ(dictionary.BucketCount(), 8u);
        dictionary[7].id = 7;
        dictionary[7].destroyed = &destroyed;
        // Drops the three ids that Clear logged, so what remains afterwards comes from the
        // dictionary's destructor alone.
        destroyed.clear();
    }
    EXPECT_EQ(destroyed, std::vector<int>{7}) << "destructor";
}

TEST(List, RemoveIsOneStablePass)
{
    struct Case
    {
        const char* name;
        std::vector<int> items;
        std::vector<int> removed; // one item goes to Remove, several to RemoveAll
        std::vector<int> left;
    };
    const Case cases[] = {
        {"every equal element goes", {3, 1, 3, 2, 3}, {3}, {1, 2}},
        {"an absent item changes nothing", {1, 2}, {9}, {1, 2}},
        {"the last element", {1, 2, 3}, {3}, {1, 2}},
        {"all elements", {4, 4}, {4}, {}},
        {"several items", {1, 2, 3, 4, 5, 2}, {2, 5}, {1, 3, 4}},
        {"none of several items", {1, 2}, {7, 8}, {1, 2}},
        {"no items at all", {1, 2}, {}, {1, 2}},
    };
    for (const Case& c : cases)
    {
        List<int> list;
        for (int item : c.items)
            list.Add(item);
        // Only a single item goes through Remove. An empty list of items takes the other branch,
        // so RemoveAll is also tested with nothing to remove.
        if (c.removed.size() == 1)
        {
            list.Remove(c.removed[0]);
        }
        else
        {
            List<int> removed;
            for (int item : c.removed)
                removed.Add(item);
            list.RemoveAll(removed);
        }
        EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.left) << c.name;
        EXPECT_EQ(list.Count(), c.left.size()) << c.name;
    }
}

TEST(List, RemoveOfOneOfItsOwnElements)
{
    // The item is a reference into the list; the compaction must not change what it compares with.
    List<String> list{"a", "b", "a", "c", "a"};
    // Keeping "b" moves it into slot 0, the very slot the argument refers to. A pass that went on
    // reading the argument would then look for "b" and keep the remaining "a" elements.
    list.Remove(list[0]);
    EXPECT_EQ(std::vector<String>(list.begin(), list.end()), (std::vector<String>{"b", "c"}));

    List<int> self{1, 2};
    // The list is also its own set of items to remove, so the pass must not lose items it still
    // has to compare with.
    self.RemoveAll(self);
    EXPECT_EQ(self.Count(), 0u);
}

TEST(List, InsertLastAndErase)
{
    List<int> list{1, 3};
    list.Insert(1, 2);
    list.Insert(0, 0);
    // An index equal to the count is valid and appends.
    list.Insert(list.Count(), 4);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.Last(), 4);
    list.Erase(list.begin());
    // The range is half open: from 1 2 3 4 it takes positions 1 and 2, leaving 1 and 4.
    list.Erase(list.begin() + 1, list.begin() + 3);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 4}));
    list[1] = 9;
    EXPECT_EQ(list[1], 9);
}

TEST(LinkedList, EndsContainsAndRemove)
{
    LinkedList<String> list;
    list.AddLast("b");
    list.AddFirst("a");
    list.AddLast("c");
    list.AddLast("b");
    EXPECT_EQ(list.First(), "a");
    EXPECT_EQ(list.Last(), "b");
    EXPECT_TRUE(list.Contains("c"));
    EXPECT_FALSE(list.Contains("C"));
    // Removes both "b" elements, the one in the middle and the one at the end, so the last element
    // changes as well.
    list.Remove("b");
    EXPECT_EQ(std::vector<String>(list.begin(), list.end()), (std::vector<String>{"a", "c"}));
    // The argument lives in the node being removed, so Remove must not read it once that node is
    // gone.
    list.Remove(list.First()); // a reference to its own element
    EXPECT_EQ(std::vector<String>(list.begin(), list.end()), std::vector<String>{"c"});
    list.AddFirst("x");
    list.RemoveLast();
    EXPECT_EQ(list.Last(), "x");
    list.RemoveFirst();
    EXPECT_EQ(list.Count(), 0u);
}
