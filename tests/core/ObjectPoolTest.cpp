/*
 * Exercises object pools that serve slots from a fixed block and, once it is full, from overflow
 * chunks. Create builds an object in a free slot and returns a shared_ptr whose deleter destroys
 * the object and puts the slot back at the head of its free list; Allocate and Release do the raw
 * part for classes with their own operator new. A pool is static per class, so its free list and
 * one-time warning are shared by the tests, which must give back what they take. Reports go
 * through a replaceable hook that CaptureReports redirects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "core/HashTable.h"
#include "core/Object.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/String.h"

namespace ObjectPoolTests
{
// Shaped like a component: System::Object first, ISerializable second, built for a GameObject*.
class Widget : public System::Object, public System::ISerializable
{
    RTTR_ENABLE(System::Object)

public:
    explicit Widget(OrvelEngine::GameObject* owner) : owner(owner), setByConstructor(5)
    {
        // The flag is cleared before the throw, so one armed failure hits a single construction
        // and the next succeeds. A failed construction is not counted in constructed.
        if (failNext)
        {
            failNext = false;
            throw "widget failed";
        }
        ++constructed;
    }
    ~Widget() override { ++destroyed; }

    OrvelEngine::GameObject* owner;
    int setByConstructor;
    int leftAlone; // never set by the constructor: zero from the slot fill
    double leftAloneToo;
    char bytes[40];

    // These counts run on for the whole process, so tests save the value first and compare the
    // difference.
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline bool failNext = false;
};

// Deleted through its ISerializable part: the most derived destructor must run.
class DerivedWidget : public Widget
{
    RTTR_ENABLE(Widget)

public:
    explicit DerivedWidget(OrvelEngine::GameObject* owner) : Widget(owner) {}
    ~DerivedWidget() override { ++derivedDestroyed; }
    static inline int derivedDestroyed = 0;
};

class Single : public System::Object, public System::ISerializable
{
    RTTR_ENABLE(System::Object)

public:
    explicit Single(OrvelEngine::GameObject*) {}
};

// The step-6 hook: a creation-time addition after the owner took the object.
class Hooked : public System::Object, public System::ISerializable
{
    RTTR_ENABLE(System::Object)

public:
    explicit Hooked(OrvelEngine::GameObject*) {}
    String required;
    // Unlike failNext this stays set after a throw; the test that sets it has to clear it.
    static inline bool failHook = false;
};

// Not a System::Object, and over-aligned.
struct alignas(64) Aligned
{
    explicit Aligned(int v) : v(v) {}
    int v;
};

// Created by its own allocation, like GameObject: class operator new/delete route to the pool.
class OwnAllocated final : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    OwnAllocated() = default;
    // noexcept matters: for such an operator new, a new expression checks the result and yields
    // null without running the constructor. Without it the constructor would run on a null slot.
    static void* operator new(std::size_t) noexcept { return ObjectPool<OwnAllocated>::Allocate(); }
    static void operator delete(void* slot) { ObjectPool<OwnAllocated>::Release(slot); }
    int untouched;
};

// The hook receives nothing but the message, so the captured texts are kept at namespace scope,
// and CaptureReports empties them when it starts.
std::vector<String> reports;
void Capture(const String& message)
{
    reports.push_back(message);
}

// Swaps the report hook for the capture during one test.
struct CaptureReports
{
    CaptureReports() : previous(System::ObjectPoolReport)
    {
        reports.clear();
        System::ObjectPoolReport = &Capture;
    }
    ~CaptureReports() { System::ObjectPoolReport = previous; }
    System::ObjectPoolReportFunction previous;
};
// A large pool that a test hardly uses: 65536 slots of 256 bytes, 16 MiB.
struct Roomy
{
    unsigned char bytes[256];
};
} // namespace ObjectPoolTests

// An explicit specialization has to be declared before the first use that would instantiate it, so
// it stands ahead of the pools and of the Create calls for Hooked.
template <>
struct ObjectPoolAfterCreate<ObjectPoolTests::Hooked>
{
    static void Run(ObjectPoolTests::Hooked& created)
    {
        if (ObjectPoolTests::Hooked::failHook)
            throw "hook failed";
        created.required = "RectTransform";
    }
};

// The number is the count of slots in the block. The tests build their expected counts, keys and
// report texts on these numbers, so a change here needs changes there.
OBJECT_POOL(ObjectPoolTests::Widget, 4);
OBJECT_POOL(ObjectPoolTests::DerivedWidget, 3);
OBJECT_POOL(ObjectPoolTests::Single, 1);
OBJECT_POOL(ObjectPoolTests::Hooked, 2);
OBJECT_POOL(ObjectPoolTests::Aligned, 3);
OBJECT_POOL(ObjectPoolTests::OwnAllocated, 2);
OBJECT_POOL(ObjectPoolTests::Roomy, 65536);

RTTR_REGISTRATION
{
    rttr::registration::class_<ObjectPoolTests::Widget>("Widget");
    rttr::registration::class_<ObjectPoolTests::OwnAllocated>("OwnAllocated");
    rttr::registration::class_<ObjectPoolTests::Single>("Single");
    rttr::registration::class_<ObjectPoolTests::Hooked>("Hooked");
}

using namespace ObjectPoolTests;
using stde::observer_ptr;
using stde::shared_ptr;

namespace
{
// A fake owner address: the pool never dereferences it.
OrvelEngine::GameObject* FakeOwner()
{
    // Static, so the address stays valid and is the same on each call, which lets the tests
    // compare owner with it.
    static int dummy;
    return reinterpret_cast<OrvelEngine::GameObject*>(&dummy);
}
} // namespace

TEST(ObjectPoolTest, SetUpBeforeMainWithTheGivenCapacity)
{
    EXPECT_EQ(ObjectPool<Widget>::capacity, 4);
    ASSERT_NE(ObjectPool<Widget>::storage, nullptr);
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 4);
    // A fresh list starts at slot 0. After releases in another order the head can be a different
    // slot, so this check relies on an unused pool.
    EXPECT_EQ(ObjectPool<Widget>::head, ObjectPool<Widget>::SlotAt(0));
    EXPECT_GE(ObjectPool<Widget>::slotSize, sizeof(Widget));
    // Slots lie one slotSize apart, so a multiple of the alignment keeps the later slots aligned
    // as well as the first.
    EXPECT_EQ(ObjectPool<Widget>::slotSize % alignof(Widget), 0u);
}

TEST(ObjectPoolTest, FirstCreationsTakeSlotsInIndexOrderAndOwnersBindTheSelfObserver)
{
    shared_ptr<Widget> a = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> b = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> c = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(ObjectPool<Widget>::SlotIndex(a.get()), 0);
    EXPECT_EQ(ObjectPool<Widget>::SlotIndex(b.get()), 1);
    EXPECT_EQ(ObjectPool<Widget>::SlotIndex(c.get()), 2);
    EXPECT_EQ(static_cast<void*>(a.get()), ObjectPool<Widget>::SlotAt(0));
    EXPECT_EQ(a->owner, FakeOwner());
    EXPECT_EQ(a.use_count(), 1);
    // The owners hold one weak count together and the self observer holds the second; Aligned,
    // tested below, has no self observer and shows 1.
    EXPECT_EQ(a.weak_count(), 2);
    EXPECT_EQ(a->observer_from_this()._Block(), a._Block());
    EXPECT_NE(a._Block()->_Get_deleter(typeid(ObjectPool<Widget>::Deleter)), nullptr);
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 1);
}

TEST(ObjectPoolTest, TheLastOwnerRunsTheDestructorAndReturnsTheSlot)
{
    const int destroyedBefore = Widget::destroyed;
    shared_ptr<Widget> a = ObjectPool<Widget>::Create(FakeOwner());
    void* slot = a.get();
    shared_ptr<Widget> copy = a;
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 3);
    a.reset();
    EXPECT_EQ(Widget::destroyed, destroyedBefore);
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 3);
    copy.reset();
    EXPECT_EQ(Widget::destroyed, destroyedBefore + 1);
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 4);
    EXPECT_EQ(ObjectPool<Widget>::head, slot);
}

TEST(ObjectPoolTest, TheDeleterDestroysThroughTheInterfaceSoTheMostDerivedDestructorRuns)
{
    const int derivedBefore = DerivedWidget::derivedDestroyed;
    const int baseBefore = Widget::destroyed;
    {
        // The conversion to shared_ptr<Widget> keeps the deleter of the DerivedWidget pool, so the
        // slot goes back there and not to the Widget pool, as the FreeCount checks below confirm.
        shared_ptr<Widget> asBase = ObjectPool<DerivedWidget>::Create(FakeOwner());
        EXPECT_EQ(ObjectPool<DerivedWidget>::FreeCount(), 2);
    }
    EXPECT_EQ(DerivedWidget::derivedDestroyed, derivedBefore + 1);
    EXPECT_EQ(Widget::destroyed, baseBefore + 1);
    EXPECT_EQ(ObjectPool<DerivedWidget>::FreeCount(), 3);

    ObjectPool<Widget>::Deleter()(nullptr); // nothing for null
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 4);
}

TEST(ObjectPoolTest, ReleasedSlotIsTheNextOneHandedOut)
{
    shared_ptr<Widget> a = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> b = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> c = ObjectPool<Widget>::Create(FakeOwner());
    void* middle = b.get();
    b.reset();
    shared_ptr<Widget> d = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(static_cast<void*>(d.get()), middle);
    void* first = a.get();
    void* third = c.get();
    a.reset();
    c.reset();
    // Last in, first out: c's slot, then a's.
    shared_ptr<Widget> e = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> f = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(static_cast<void*>(e.get()), third);
    EXPECT_EQ(static_cast<void*>(f.get()), first);
}

TEST(ObjectPoolTest, ReleaseIsLastInFirstOut)
{
    std::vector<shared_ptr<Widget>> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(ObjectPool<Widget>::Create(FakeOwner()));
    void* second = all[1].get();
    void* fourth = all[3].get();
    all[1].reset();
    all[3].reset();
    EXPECT_EQ(static_cast<void*>(ObjectPool<Widget>::Create(FakeOwner()).get()), fourth);
    // The temporary above went straight back; fourth is the head again, then second.
    shared_ptr<Widget> x = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> y = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(static_cast<void*>(x.get()), fourth);
    EXPECT_EQ(static_cast<void*>(y.get()), second);
}

TEST(ObjectPoolTest, FieldsTheConstructorLeavesAloneAreZeroAlsoInAReusedSlot)
{
    shared_ptr<Widget> a = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(a->leftAlone, 0);
    EXPECT_EQ(a->setByConstructor, 5);
    a->leftAlone = 0x5eed;
    a->leftAloneToo = 3.5;
    std::memset(a->bytes, 0x7f, sizeof(a->bytes));
    void* slot = a.get();
    a.reset();
    shared_ptr<Widget> b = ObjectPool<Widget>::Create(FakeOwner());
    // The zero checks prove something only if this is the slot dirtied above. They show that the
    // fill is repeated when a slot is reused, and is not done just once for the block.
    ASSERT_EQ(static_cast<void*>(b.get()), slot);
    EXPECT_EQ(b->leftAlone, 0);
    EXPECT_EQ(b->leftAloneToo, 0.0);
    for (char byte : b->bytes)
        EXPECT_EQ(byte, 0);
}

TEST(ObjectPoolTest, AnObserverOfAReleasedObjectIsExpiredEvenWhenItsSlotHoldsANewObject)
{
    shared_ptr<Widget> a = ObjectPool<Widget>::Create(FakeOwner());
    // The observer's weak count keeps the old control block alive after the object is gone. That
    // block, not the address, is what tells expired and lock that the object has ended.
    observer_ptr<Widget> oldWatcher(a);
    a.reset();
    shared_ptr<Widget> b = ObjectPool<Widget>::Create(FakeOwner());
    observer_ptr<Widget> newWatcher(b);
    // get still gives the bare address, now that of a different object, so code must go through
    // lock or expired before using it.
    ASSERT_EQ(oldWatcher.get(), b.get()); // same slot
    EXPECT_TRUE(oldWatcher.expired());
    EXPECT_FALSE(newWatcher.expired());
    EXPECT_EQ(oldWatcher.lock().get(), nullptr);
    // Equal and hashed alike all the same: only the expiry test tells them apart.
    EXPECT_TRUE(oldWatcher == newWatcher);
    System::Collections::Generic::Hash<observer_ptr<Widget>> hash;
    EXPECT_EQ(hash(oldWatcher), hash(newWatcher));
    // The new object's self observer is bound to the new block, not the old one.
    EXPECT_EQ(b->observer_from_this()._Block(), b._Block());
    EXPECT_NE(oldWatcher._Block(), b._Block());
}

TEST(ObjectPoolTest, AFullPoolServesOrdinaryMemoryWithStableKeysAndWarnsOncePerClass)
{
    // The overflow warning comes once per class and process, so this test needs a Widget pool that
    // has not overflowed before. Declared first, capture is destroyed last and is still in place
    // while the vectors release their objects.
    CaptureReports capture;
    std::vector<shared_ptr<Widget>> pooled;
    for (int i = 0; i < 4; ++i)
        pooled.push_back(ObjectPool<Widget>::Create(FakeOwner()));
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ObjectPool<Widget>::head, nullptr);

    const int constructedBefore = Widget::constructed;
    std::vector<shared_ptr<Widget>> extra;
    for (int i = 0; i < 3; ++i)
    {
        extra.push_back(ObjectPool<Widget>::Create(FakeOwner()));
        ASSERT_NE(extra.back().get(), nullptr);
        EXPECT_EQ(ObjectPool<Widget>::SlotIndex(extra.back().get()), -1); // outside the block
        // Keys go on after the block's indices 0 to 3, so the three extra objects get 4, 5 and 6.
        EXPECT_EQ(ObjectPool<Widget>::StableKey(extra.back().get()), 4 + i);
        EXPECT_EQ(extra.back()->leftAlone, 0);
        EXPECT_EQ(extra.back()->owner, FakeOwner());
        EXPECT_EQ(extra.back()->observer_from_this()._Block(), extra.back()._Block());
    }
    EXPECT_EQ(Widget::constructed, constructedBefore + 3);
    EXPECT_EQ(reports, (std::vector<String>{
                           "ObjectPool<Widget> overflowed: all 4 slots are in use; further objects come from ordinary memory"}));
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), 0);

    // Released overflow slots go on their own list, last in first out, keeping their keys; a slot of
    // the block, once free, is always taken first.
    void* second = extra[1].get();
    const int destroyedBefore = Widget::destroyed;
    extra[1].reset();
    EXPECT_EQ(Widget::destroyed, destroyedBefore + 1);
    EXPECT_EQ(ObjectPool<Widget>::OverflowFreeCount(), ObjectPool<Widget>::overflowSlots - 2);
    void* firstPooled = pooled[0].get();
    pooled[0].reset();
    // The temporary takes the block's free slot and returns it at the end of the statement. The
    // next line takes it again and keeps it, so that the Create after that has to use the overflow
    // list.
    EXPECT_EQ(static_cast<void*>(ObjectPool<Widget>::Create(FakeOwner()).get()), firstPooled);
    pooled[0] = ObjectPool<Widget>::Create(FakeOwner());
    shared_ptr<Widget> again = ObjectPool<Widget>::Create(FakeOwner());
    EXPECT_EQ(static_cast<void*>(again.get()), second);
    EXPECT_EQ(ObjectPool<Widget>::StableKey(again.get()), 5);
    EXPECT_EQ(reports.size(), 1u); // once per class and run

    extra.clear();
    again.reset();
    EXPECT_EQ(ObjectPool<Widget>::OverflowFreeCount(), ObjectPool<Widget>::overflowSlots);
}

TEST(ObjectPoolTest, OverflowChunksGrowAndEveryAddressMapsToItsClassAndKey)
{
    CaptureReports capture;
    std::vector<shared_ptr<Single>> all;
    // One object fits the block and 59 overflow. Chunks of 16 and 32 hold 48, so a third of 64 is
    // opened, making 112 overflow slots.
    for (int i = 0; i < 60; ++i)
        all.push_back(ObjectPool<Single>::Create(FakeOwner()));
    // 1 slot in the block, then chunks of 16 and 32 and 64.
    EXPECT_EQ(ObjectPool<Single>::overflowSlots, 16 + 32 + 64);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "ObjectPool<Single> overflowed: all 1 slots are in use; further objects come from ordinary memory");

    shared_ptr<Widget> widget = ObjectPool<Widget>::Create(FakeOwner());
    std::int64_t key = -1;
    std::uint64_t widgetSalt = 0;
    ASSERT_TRUE(System::FindPooledObjectKey(widget.get(), key, widgetSalt));
    EXPECT_EQ(key, ObjectPool<Widget>::StableKey(widget.get()));
    for (int i = 0; i < 60; ++i)
    {
        // Keys start at 0 in both pools, so widget and a Single can have equal keys; the salt,
        // which differs between the two classes, keeps them apart.
        std::uint64_t salt = 0;
        EXPECT_EQ(ObjectPool<Single>::StableKey(all[i].get()), i);
        // Any byte of the object gives the object's key.
        ASSERT_TRUE(System::FindPooledObjectKey(reinterpret_cast<const char*>(all[i].get()) + sizeof(Single) - 1, key, salt));
        EXPECT_EQ(key, i);
        EXPECT_NE(salt, widgetSalt);
    }
    int onStack = 0;
    EXPECT_FALSE(System::FindPooledObjectKey(&onStack, key, widgetSalt));
    EXPECT_EQ(ObjectPool<Single>::StableKey(&onStack), -1);
    all.clear();
    EXPECT_EQ(ObjectPool<Single>::FreeCount(), 1);
    EXPECT_EQ(ObjectPool<Single>::OverflowFreeCount(), 16 + 32 + 64);
}

TEST(ObjectPoolTest, AFailingConstructorLeavesTheFreeListAsItWas)
{
    void* headBefore = ObjectPool<Widget>::head;
    const std::int64_t freeBefore = ObjectPool<Widget>::FreeCount();
    // The failure comes from inside the constructor, when Create already has a slot in hand; the
    // exception must reach the caller with that slot still at the head.
    Widget::failNext = true;
    EXPECT_THROW(ObjectPool<Widget>::Create(FakeOwner()), const char*);
    EXPECT_EQ(ObjectPool<Widget>::head, headBefore);
    EXPECT_EQ(ObjectPool<Widget>::FreeCount(), freeBefore);
}

TEST(ObjectPoolTest, TheAfterCreateStepRunsAndItsFailureReturnsTheSlot)
{
    shared_ptr<Hooked> a = ObjectPool<Hooked>::Create(FakeOwner());
    EXPECT_EQ(a->required, "RectTransform");
    const std::int64_t freeBefore = ObjectPool<Hooked>::FreeCount();
    Hooked::failHook = true;
    // The hook throws at a later point than failNext, after the object was constructed, and the
    // slot must still come back.
    EXPECT_THROW(ObjectPool<Hooked>::Create(FakeOwner()), const char*);
    Hooked::failHook = false;
    EXPECT_EQ(ObjectPool<Hooked>::FreeCount(), freeBefore);
}

TEST(ObjectPoolTest, SlotsFitOverAlignedClassesAndOtherConstructors)
{
    shared_ptr<Aligned> a = ObjectPool<Aligned>::Create(7);
    shared_ptr<Aligned> b = ObjectPool<Aligned>::Create(8);
    EXPECT_EQ(a->v, 7);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.get()) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.get()) % 64, 0u);
    EXPECT_EQ(ObjectPool<Aligned>::slotSize, 64u);
    EXPECT_EQ(a.weak_count(), 1); // not a System::Object: no self observer
}

TEST(ObjectPoolTest, OwnAllocatedClassesTakeZeroFilledSlotsAlsoBeyondTheBlock)
{
    CaptureReports capture;
    OwnAllocated* first = new OwnAllocated();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ObjectPool<OwnAllocated>::SlotIndex(first), 0);
    EXPECT_EQ(first->untouched, 0);
    first->untouched = 99;
    shared_ptr<OwnAllocated> owner(first); // a plain block: deleting returns the slot
    EXPECT_EQ(owner.weak_count(), 2);
    shared_ptr<OwnAllocated> second(new OwnAllocated());
    // Both slots of the block are taken, so this one comes from a chunk and gets key 2, the first
    // after the block.
    OwnAllocated* third = new OwnAllocated();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(ObjectPool<OwnAllocated>::StableKey(third), 2);
    EXPECT_EQ(third->untouched, 0);
    third->untouched = 7;
    ASSERT_EQ(reports.size(), 1u);
    delete third;
    OwnAllocated* fourth = new OwnAllocated();
    EXPECT_EQ(fourth, third);
    EXPECT_EQ(fourth->untouched, 0);
    delete fourth;
    owner.reset();
    EXPECT_EQ(ObjectPool<OwnAllocated>::FreeCount(), 1);
    OwnAllocated* reused = new OwnAllocated();
    EXPECT_EQ(reused, first);
    EXPECT_EQ(reused->untouched, 0);
    delete reused;
    EXPECT_EQ(ObjectPool<OwnAllocated>::FreeCount(), 1);
}

TEST(ObjectPoolTest, ReleasingTheStorageLeavesAPoolThatRefuses)
{
    CaptureReports capture;
    shared_ptr<Hooked> a = ObjectPool<Hooked>::Create(FakeOwner());
    shared_ptr<Hooked> b = ObjectPool<Hooked>::Create(FakeOwner());
    shared_ptr<Hooked> overflow = ObjectPool<Hooked>::Create(FakeOwner());
    // The objects live in the pool's memory, so the three owners let go before ReleaseStorage; a
    // reset after it would run a destructor on released memory.
    a.reset();
    b.reset();
    overflow.reset();
    ObjectPool<Hooked>::ReleaseStorage();
    EXPECT_EQ(ObjectPool<Hooked>::storage, nullptr);
    EXPECT_EQ(ObjectPool<Hooked>::head, nullptr);
    EXPECT_EQ(ObjectPool<Hooked>::overflowHead, nullptr);
    reports.clear();
    // Without storage, Create gives an empty pointer and a report. It does not turn to overflow
    // memory as a full pool does.
    EXPECT_EQ(ObjectPool<Hooked>::Create(FakeOwner()).get(), nullptr);
    EXPECT_EQ(reports, (std::vector<String>{"ObjectPool<Hooked> has no storage: nothing can be created"}));
    ObjectPool<Hooked>::Initialize(); // set up again for any later test
    EXPECT_EQ(ObjectPool<Hooked>::FreeCount(), 2);
}

TEST(ObjectPoolTest, TheDefaultReportWritesToStderr)
{
    testing::internal::CaptureStderr();
    System::WriteObjectPoolReportToStderr("ObjectPool<X> exhausted: all 1 slots are in use");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ObjectPool<X> exhausted: all 1 slots are in use\n");
}

namespace
{
// Pages of the Roomy pool's block that are backed by memory.
size_t ResidentPagesOfRoomy()
{
    using Pool = ObjectPool<ObjectPoolTests::Roomy>;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // mincore wants a page-aligned start, so the address is rounded down; the first page may then
    // hold bytes in front of the block.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(Pool::storage) / page * page;
    const uintptr_t end = reinterpret_cast<uintptr_t>(Pool::storage) + size_t(Pool::capacity) * Pool::slotSize;
    // One byte per page, rounded up. With 4096-byte pages and a block that begins 16 bytes into a
    // page, 16777232 bytes give 4097 entries.
    std::vector<unsigned char> resident((end - begin + page - 1) / page);
    // On failure the full page count is returned, so the upper limits in the test fail instead of
    // passing by accident.
    if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0)
        return resident.size();
    size_t count = 0;
    // Only the lowest bit of an entry is defined to mean resident, so the others are masked off.
    for (unsigned char r : resident)
        count += r & 1;
    return count;
}
} // namespace

// The block's slots are linked without being written, so a pool costs the memory of the objects it
// served, not of its capacity; the order in which slots are served is that of a written list.
TEST(ObjectPoolMemoryTest, OnlyThePagesOfServedSlotsAreBacked)
{
    using Pool = ObjectPool<ObjectPoolTests::Roomy>;
    EXPECT_LE(ResidentPagesOfRoomy(), 2u);
    std::vector<void*> served;
    for (int i = 0; i < 64; ++i)
        served.push_back(Pool::Allocate());
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(served[size_t(i)], Pool::SlotAt(i));
    // 64 slots of 256 bytes: four pages, and the page of the block's start may be shared.
    EXPECT_LE(ResidentPagesOfRoomy(), 6u);
    EXPECT_EQ(Pool::FreeCount(), 65536 - 64);
    // Released slots are served before the untouched rest of the block: 7, then 3, then slot 64 as
    // the first one not used yet.
    Pool::Release(served[3]);
    Pool::Release(served[7]);
    EXPECT_EQ(Pool::Allocate(), served[7]);
    EXPECT_EQ(Pool::Allocate(), served[3]);
    EXPECT_EQ(Pool::Allocate(), Pool::SlotAt(64));
    // served covers slots 0 to 63, with 3 and 7 taken again above, so each is released once. Slot
    // 64 is not in it and follows separately.
    for (void* slot : served)
        Pool::Release(slot);
    Pool::Release(Pool::SlotAt(64));
    // Slot 64 starts at byte 16384 of the block, which can add a fifth page to the four, and an
    // unaligned start a sixth. Releasing must not touch pages beyond those.
    EXPECT_LE(ResidentPagesOfRoomy(), 6u);
}
