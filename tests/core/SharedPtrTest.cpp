/*
 * Checks the reference counting of stde::shared_ptr and observer_ptr through the two counts their
 * shared block reports. The use count is the number of owners; the weak count is one reference
 * held by the owners together, plus one per observer. A System::Object also carries an observer of
 * itself, which the first owner binds, so a freshly owned one stands at use 1, weak 2, and a plain
 * class at 1 and 1. Helper objects report destruction through a caller's int, which must outlive
 * them. An observer kept past the last owner lets a test read the block's remaining weak count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "core/HashSet.h"
#include "core/HashTable.h"
#include "core/Object.h"
#include "core/SharedPtr.h"

namespace SharedPtrTests
{
// A plain class (not a System::Object): no self observer.
struct Plain
{
    explicit Plain(int* destroyed) : destroyed(destroyed) {}
    ~Plain() { ++*destroyed; }
    int* destroyed;
};

// The base has no virtual destructor and this class adds one, so deleting an instance through a
// Plain pointer would be undefined behaviour. Whoever deletes it has to remember the type that was
// passed in.
struct PlainDerived : Plain
{
    using Plain::Plain;
    virtual ~PlainDerived() = default;
};

// A reflected object (self observer, no shared_from_this).
class Thing final : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    Thing() = default;
    explicit Thing(int* destroyed) : destroyed(destroyed) {}
    ~Thing()
    {
        // Null means nobody is counting, which lets tests create a Thing without supplying a
        // counter.
        if (destroyed != nullptr)
            ++*destroyed;
    }
    int* destroyed = nullptr;
    int value = 0;
};

// A sibling of Thing, so a cast from an object that is really a Thing to this type has to fail.
class OtherThing : public System::Object
{
    RTTR_ENABLE(System::Object)
};

// Like a game object or component: offers shared_from_this.
class Entity : public System::Object, protected stde::enable_shared_from_this<System::Object>
{
    RTTR_ENABLE(System::Object)

public:
    // shared_from_this yields an owner of System::Object, so it is cast back down. The static cast
    // is valid because the object is known to be an Entity, and the result shares the same block.
    stde::shared_ptr<Entity> Self() { return stde::static_pointer_cast<Entity>(shared_from_this()); }
    using stde::enable_shared_from_this<System::Object>::shared_from_this;
};

class DerivedEntity : public Entity
{
    RTTR_ENABLE(Entity)
};

// Records, from inside its own destructor, what its observers and shared_from_this report.
class DyingEntity : public Entity
{
    RTTR_ENABLE(Entity)

public:
    ~DyingEntity()
    {
        // Only watcher is tested for null, so the two bool pointers must be set whenever watcher
        // is.
        if (watcher != nullptr)
        {
            *observerExpiredInDestructor = watcher->expired();
            // The exception has to be caught here: destructors are noexcept by default, so letting
            // it escape would terminate the program. What is thrown is a C string, not a
            // std::exception, hence the handler's type.
            try
            {
                shared_from_this();
                *threwInDestructor = false;
            }
            catch (const char* text)
            {
                *threwInDestructor = std::strcmp(text, "bad_weak_ptr") == 0;
            }
        }
    }
    stde::observer_ptr<DyingEntity>* watcher = nullptr;
    bool* observerExpiredInDestructor = nullptr;
    bool* threwInDestructor = nullptr;
};

struct CountingDeleter
{
    // Static, because the owner is given a temporary deleter and the call operator is const; the
    // tally has to live outside any one deleter object.
    static inline int calls = 0;
    static inline void* last = nullptr;
    void operator()(Thing* object) const
    {
        ++calls;
        last = object;
        delete object;
    }
};
} // namespace SharedPtrTests

using namespace SharedPtrTests;
using stde::observer_ptr;
using stde::shared_ptr;

TEST(SharedPtrTest, EmptyOwnersHaveNoBlock)
{
    shared_ptr<Plain> a;
    shared_ptr<Plain> b(nullptr);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(a._Block(), nullptr);
    EXPECT_EQ(b._Block(), nullptr);
    EXPECT_EQ(a.use_count(), 0);
    EXPECT_FALSE(a);
    observer_ptr<Plain> o;
    EXPECT_TRUE(o.expired());
    // Locking an observer that never had a block gives an empty owner instead of failing.
    EXPECT_EQ(o.lock()._Block(), nullptr);
}

TEST(SharedPtrTest, TakingANullPointerStillAllocatesABlock)
{
    shared_ptr<Thing> owner(static_cast<Thing*>(nullptr));
    // Only the default and nullptr constructors skip the block. A typed null pointer gets one, so
    // the owner counts as 1 although there is no object behind it.
    ASSERT_NE(owner._Block(), nullptr);
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(owner.use_count(), 1);
    EXPECT_EQ(owner.weak_count(), 1); // no self observer to bind
    observer_ptr<Thing> watcher(owner);
    EXPECT_EQ(owner.weak_count(), 2);
    owner.reset(); // deletes nothing
    EXPECT_TRUE(watcher.expired());
    // The owners' shared weak reference went with the last owner, taking the count from 2 to 1,
    // and the watcher alone keeps the block alive.
    EXPECT_EQ(watcher.weak_count(), 1);
}

TEST(SharedPtrTest, PlainObjectStandsAtUseOneWeakOne)
{
    int destroyed = 0;
    {
        shared_ptr<Plain> owner(new Plain(&destroyed));
        EXPECT_EQ(owner.use_count(), 1);
        EXPECT_EQ(owner.weak_count(), 1);
        shared_ptr<Plain> copy = owner;
        // A second owner raises only the use count; the weak count stays 1 until an observer
        // appears, since all owners share one weak reference.
        EXPECT_EQ(owner.use_count(), 2);
        EXPECT_EQ(copy._Block(), owner._Block());
        observer_ptr<Plain> watcher(owner);
        EXPECT_EQ(owner.weak_count(), 2);
        observer_ptr<Plain> watcherCopy(watcher);
        EXPECT_EQ(owner.weak_count(), 3);
        copy.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SharedPtrTest, TakingAReflectedObjectBindsItsSelfObserver)
{
    Thing* raw = new Thing();
    // Until an owner takes the object its self observer has no block, so a raw new alone leaves it
    // expired.
    EXPECT_TRUE(raw->observer_from_this().expired());
    EXPECT_EQ(raw->observer_from_this()._Block(), nullptr);

    shared_ptr<Thing> owner(raw);
    EXPECT_EQ(owner.use_count(), 1);
    EXPECT_EQ(owner.weak_count(), 2);

    // The returned observer is a separate one with its own weak reference, so the count goes from
    // 2 to 3: owners, self observer, self.
    observer_ptr<System::Object> self = raw->observer_from_this();
    EXPECT_EQ(self._Block(), owner._Block());
    EXPECT_EQ(self.get(), static_cast<System::Object*>(raw));
    EXPECT_EQ(owner.weak_count(), 3);

    observer_ptr<Thing> typed = raw->observer_from_this<Thing>();
    EXPECT_EQ(typed.get(), raw);
    EXPECT_FALSE(typed.expired());
}

TEST(SharedPtrTest, ReleasingAnOwnedObjectGivesBackExactlyTheSelfObserversReference)
{
    int destroyed = 0;
    shared_ptr<Thing> owner(new Thing(&destroyed));
    observer_ptr<Thing> watcher(owner);
    EXPECT_EQ(watcher.weak_count(), 3); // owners, self observer, watcher
    owner.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(watcher.expired());
    EXPECT_EQ(watcher.use_count(), 0);
    EXPECT_EQ(watcher.weak_count(), 1); // only the watcher is left
    EXPECT_NE(watcher.get(), nullptr);  // the stored pointer is never cleared
}

TEST(SharedPtrTest, TakingAnObjectThatObservesALiveOwnerKeepsTheFirstOwner)
{
    shared_ptr<Thing> first(new Thing());
    stde::_Ref_count_base* firstBlock = first._Block();
    {
        // A second block (with a deleter that does not delete): the self observer stays bound to
        // the first owner, which is still alive.
        shared_ptr<Thing> second(first.get(), [](Thing*) {});
        EXPECT_NE(second._Block(), firstBlock);
        // Just the new owners' reference. Had the self observer been rebound, this would be 2 and
        // the first block would have dropped to 1.
        EXPECT_EQ(second.weak_count(), 1);
        EXPECT_EQ(first->observer_from_this()._Block(), firstBlock);
    }
    EXPECT_EQ(first->observer_from_this()._Block(), firstBlock);
    EXPECT_EQ(first.weak_count(), 2);
}

TEST(SharedPtrTest, AnExpiredSelfObserverIsReplacedByTheNextOwner)
{
    // An object (on the stack here) taken by an owner that does not delete: once that owner is
    // gone the self observer has expired, and the next owner binds it afresh.
    Thing thing;
    // Kept outside the inner scope so the first block can still be inspected after its owner has
    // gone.
    observer_ptr<Thing> oldWatcher;
    {
        shared_ptr<Thing> first(&thing, [](Thing*) {});
        oldWatcher = first;
        // Owners, self observer and oldWatcher.
        EXPECT_EQ(oldWatcher.weak_count(), 3);
    }
    EXPECT_TRUE(thing.observer_from_this().expired());
    EXPECT_EQ(oldWatcher.weak_count(), 2); // the old self observer still holds its reference
    shared_ptr<Thing> second(&thing, [](Thing*) {});
    EXPECT_EQ(oldWatcher.weak_count(), 1); // ... which the rebinding released
    EXPECT_EQ(thing.observer_from_this()._Block(), second._Block());
    EXPECT_EQ(second.use_count(), 1);
    // The new block counts its owners and the rebound self observer. The old block is now held by
    // oldWatcher alone.
    EXPECT_EQ(second.weak_count(), 2);
}

TEST(SharedPtrTest, CopyAndMoveRules)
{
    shared_ptr<Thing> a(new Thing());
    shared_ptr<Thing> b(a);
    EXPECT_EQ(a.use_count(), 2);
    // A move hands over the reference, so the count stays 2, now for a and c, and the source must
    // end up without pointer or block.
    shared_ptr<Thing> c(std::move(b));
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_EQ(b._Block(), nullptr);
    EXPECT_EQ(a.use_count(), 2);

    shared_ptr<System::Object> base(a); // converting copy keeps the block
    EXPECT_EQ(base._Block(), a._Block());
    EXPECT_EQ(a.use_count(), 3);

    shared_ptr<Thing> d(new Thing());
    Thing* dRaw = d.get();
    int destroyed = 0;
    // Set after construction, so only the object that d is about to give up reports its
    // destruction.
    d->destroyed = &destroyed;
    d = a; // the previous pair is released
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(d.get(), a.get());
    EXPECT_NE(d.get(), dRaw);
    // The owners are a, c, base and d; b was emptied by the move.
    EXPECT_EQ(a.use_count(), 4);
}

TEST(SharedPtrTest, SelfAssignmentChangesNothing)
{
    shared_ptr<Thing> a(new Thing());
    Thing* raw = a.get();
    shared_ptr<Thing>& alias = a;
    // The reference goes through an alias to the same owner. Releasing the old pair before taking
    // the new one would destroy the object here, as this is its sole owner.
    a = alias;
    EXPECT_EQ(a.get(), raw);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(a.weak_count(), 2);
    // A self-move must not empty the owner: clearing the source after the transfer would lose the
    // object.
    a = std::move(alias);
    EXPECT_EQ(a.get(), raw);
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(a.weak_count(), 2);

    observer_ptr<Thing> o(a);
    observer_ptr<Thing>& oAlias = o;
    o = std::move(oAlias);
    EXPECT_EQ(o.get(), raw);
    // Owners, self observer and o. A lost or doubled reference in the self-move would show as 2 or
    // 4.
    EXPECT_EQ(a.weak_count(), 3);
    o = oAlias;
    EXPECT_EQ(o.get(), raw);
    EXPECT_EQ(a.weak_count(), 3);
}

TEST(SharedPtrTest, ObserverMoveTransfersWithoutCounting)
{
    shared_ptr<Thing> a(new Thing());
    observer_ptr<Thing> o(a);
    EXPECT_EQ(a.weak_count(), 3);
    observer_ptr<Thing> moved(std::move(o));
    EXPECT_EQ(a.weak_count(), 3);
    EXPECT_EQ(o._Block(), nullptr);
    EXPECT_EQ(o.get(), nullptr);
    observer_ptr<Thing> target;
    target = std::move(moved);
    EXPECT_EQ(a.weak_count(), 3);
    EXPECT_EQ(target.get(), a.get());
}

TEST(SharedPtrTest, LockGivesAnOwnerWhileAliveAndAnEmptyOneAfterwards)
{
    shared_ptr<Thing> a(new Thing());
    observer_ptr<Thing> o(a);
    {
        shared_ptr<Thing> locked = o.lock();
        EXPECT_EQ(locked.get(), a.get());
        EXPECT_EQ(a.use_count(), 2);
    }
    a.reset();
    shared_ptr<Thing> late;
    // Locking after the object's death reports failure through an empty owner, not an exception.
    EXPECT_NO_THROW(late = o.lock());
    EXPECT_EQ(late.get(), nullptr);
    EXPECT_EQ(late._Block(), nullptr);
    // Constructing an owner directly from an expired observer also gives an empty one, unlike
    // std::shared_ptr, which throws std::bad_weak_ptr in that case.
    EXPECT_EQ(shared_ptr<Thing>(o).get(), nullptr);
}

TEST(SharedPtrTest, ConvertingAnObserverToItsBaseWhileAlive)
{
    shared_ptr<DerivedEntity> a(new DerivedEntity());
    observer_ptr<DerivedEntity> derived(a);
    // The conversion holds a temporary owner while it adjusts the pointer, so the object cannot
    // die in between.
    observer_ptr<Entity> base(derived);
    EXPECT_EQ(base.get(), static_cast<Entity*>(a.get()));
    EXPECT_EQ(a.use_count(), 1); // the temporary owner is gone
    // Owners, self observer, derived and base.
    EXPECT_EQ(a.weak_count(), 4);

    observer_ptr<Entity> moved(std::move(derived));
    EXPECT_EQ(derived._Block(), nullptr); // the source is emptied
    // The new observer replaces derived in the count, so the four are now owners, self observer,
    // base and moved.
    EXPECT_EQ(a.weak_count(), 4);
    EXPECT_FALSE(moved.expired());

    observer_ptr<const Entity> constant(std::move(moved));
    EXPECT_EQ(constant.get(), a.get());
    EXPECT_EQ(a.weak_count(), 4);
}

TEST(SharedPtrTest, ConvertingAnExpiredObserverToItsBaseGivesAnEmptyObserver)
{
    shared_ptr<DerivedEntity> a(new DerivedEntity());
    observer_ptr<DerivedEntity> derived(a);
    observer_ptr<DerivedEntity> other(a);
    a.reset();
    ASSERT_TRUE(derived.expired());
    // The owners' and the self observer's references are gone; derived and other remain.
    EXPECT_EQ(other.weak_count(), 2);

    // With the object dead no temporary owner can be had, so the stored pointer is dropped. A move
    // between observers of the same type would have kept it.
    observer_ptr<Entity> base(std::move(derived));
    EXPECT_EQ(base.get(), nullptr);
    EXPECT_EQ(base._Block(), nullptr);
    EXPECT_TRUE(base.expired());
    EXPECT_EQ(derived._Block(), nullptr);
    EXPECT_EQ(other.weak_count(), 1); // the source's reference was released
    EXPECT_FALSE(base == other);     // no longer equal to other observers of the dead object
}

TEST(SharedPtrTest, SharedFromThisSharesTheBlock)
{
    shared_ptr<Entity> a(new Entity());
    shared_ptr<Entity> self = a->Self();
    EXPECT_EQ(self.get(), a.get());
    EXPECT_EQ(self._Block(), a._Block());
    EXPECT_EQ(a.use_count(), 2);
    // Callable from outside because Entity re-exports the function from its protected base.
    shared_ptr<System::Object> asObject = a->shared_from_this();
    EXPECT_EQ(asObject.get(), static_cast<System::Object*>(a.get()));
}

TEST(SharedPtrTest, SharedFromThisWithoutAnOwnerThrowsBadWeakPtr)
{
    Entity unowned;
    EXPECT_TRUE(unowned.observer_from_this().expired());
    try
    {
        // An unowned object has no block to share, so the call must throw; reaching the next line
        // is a failure.
        unowned.Self();
        FAIL() << "no exception";
    }
    catch (const char* text)
    {
        EXPECT_STREQ(text, "bad_weak_ptr");
    }
}

TEST(SharedPtrTest, InsideTheDestructorObserversAreExpiredAndSharedFromThisThrows)
{
    bool expiredInside = false;
    bool threwInside = false;
    shared_ptr<DyingEntity> a(new DyingEntity());
    observer_ptr<DyingEntity> watcher(a);
    a->watcher = &watcher;
    a->observerExpiredInDestructor = &expiredInside;
    a->threwInDestructor = &threwInside;
    // The use count reaches zero before the destructor runs, so code inside it can no longer
    // obtain an owner of the dying object.
    a.reset();
    EXPECT_TRUE(expiredInside);
    EXPECT_TRUE(threwInside);
}

TEST(SharedPtrTest, CopiesOfReflectedValuesStartWithAnEmptySelfObserver)
{
    shared_ptr<Thing> owned(new Thing());
    owned->value = 7;
    // Copying takes the value but not the self observer, otherwise the copy would claim to be
    // owned by a block that manages another object. The destroyed pointer is copied too and is
    // null here.
    Thing copy(*owned);
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copy.observer_from_this()._Block(), nullptr);
    EXPECT_EQ(owned.weak_count(), 2); // the copy took no reference

    Thing assigned;
    // Assignment leaves the target's own self observer alone in both directions: the unowned
    // target stays unbound here, and the owned one stays bound below.
    assigned = *owned;
    EXPECT_EQ(assigned.observer_from_this()._Block(), nullptr);
    *owned = assigned; // the owned object keeps its self observer
    EXPECT_EQ(owned->observer_from_this()._Block(), owned._Block());
    EXPECT_EQ(owned.weak_count(), 2);
}

TEST(SharedPtrTest, DynamicCast)
{
    shared_ptr<System::Object> a(new Thing());
    shared_ptr<Thing> thing = stde::dynamic_pointer_cast<Thing>(a);
    EXPECT_EQ(thing.get(), static_cast<Thing*>(a.get()));
    EXPECT_EQ(thing._Block(), a._Block());
    EXPECT_EQ(a.use_count(), 2);
    shared_ptr<OtherThing> other = stde::dynamic_pointer_cast<OtherThing>(a);
    // A failed cast gives an owner with neither pointer nor block, so the use count stays at 2.
    EXPECT_EQ(other.get(), nullptr);
    EXPECT_EQ(other._Block(), nullptr);
    EXPECT_EQ(a.use_count(), 2);
}

TEST(SharedPtrTest, DeleterBlockCallsTheDeleterOnceAndFindsIt)
{
    // The tally is shared by the whole program, so it is cleared before use.
    CountingDeleter::calls = 0;
    int destroyed = 0;
    Thing* raw = new Thing(&destroyed);
    shared_ptr<Thing> a(raw, CountingDeleter());
    EXPECT_EQ(a.weak_count(), 2);
    // The deleter is looked up by its exact type; asking for another type, or asking a block made
    // without a deleter, gives null.
    EXPECT_NE(a._Block()->_Get_deleter(typeid(CountingDeleter)), nullptr);
    EXPECT_EQ(a._Block()->_Get_deleter(typeid(int)), nullptr);
    shared_ptr<Thing> b = a;
    a.reset();
    // Another owner remains, so the deleter must wait for the last reset.
    EXPECT_EQ(CountingDeleter::calls, 0);
    b.reset();
    EXPECT_EQ(CountingDeleter::calls, 1);
    EXPECT_EQ(CountingDeleter::last, raw);
    EXPECT_EQ(destroyed, 1);

    shared_ptr<Plain> plain(new Plain(&destroyed));
    EXPECT_EQ(plain._Block()->_Get_deleter(typeid(CountingDeleter)), nullptr);
}

TEST(SharedPtrTest, PlainBlockDeletesTheTakenTypeNotTheOwnerType)
{
    int destroyed = 0;
    {
        // The block is created from a PlainDerived pointer and has to delete through that type,
        // although the owner is declared for Plain.
        shared_ptr<Plain> base(new PlainDerived(&destroyed));
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SharedPtrTest, ObserversCompareAndHashByTheStoredPointerAliveOrExpired)
{
    shared_ptr<Thing> a(new Thing());
    observer_ptr<Thing> o1(a);
    observer_ptr<Thing> o2(a);
    Thing* raw = a.get();
    System::Collections::Generic::Hash<observer_ptr<Thing>> hash;
    EXPECT_EQ(hash(o1), System::Collections::Generic::HashAddress(raw));
    System::Collections::Generic::HashSet<observer_ptr<Thing>> set;
    // Added while alive and looked up after death: if the hash or equality changed on expiry, the
    // entry could no longer be found in the set.
    set.Add(o1);
    a.reset();
    EXPECT_TRUE(o1.expired());
    EXPECT_TRUE(o1 == o2);
    EXPECT_EQ(o1.get(), raw);
    EXPECT_EQ(hash(o1), hash(o2));
    EXPECT_TRUE(set.Contains(o2));

    shared_ptr<Thing> b(new Thing());
    System::Collections::Generic::Hash<shared_ptr<Thing>> ownerHash;
    EXPECT_EQ(ownerHash(b), System::Collections::Generic::HashAddress(b.get()));
    EXPECT_TRUE(b == b);
    EXPECT_TRUE(b != nullptr);
    EXPECT_FALSE(shared_ptr<Thing>() != nullptr);
}

// Every count change is an atomic read-modify-write: concurrent copies and releases balance out.
TEST(SharedPtrTest, CountsAreAtomic)
{
    shared_ptr<Thing> a(new Thing());
    observer_ptr<Thing> o(a);
    std::vector<std::thread> threads;
    // Each pass takes and drops two owners and one observer, 400,000 passes in all across four
    // threads. The threads only read a and o, so the contention is on the counts in the block.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&a, &o]() {
            for (int i = 0; i < 100000; ++i)
            {
                shared_ptr<Thing> copy(a);
                observer_ptr<Thing> watcher(copy);
                shared_ptr<Thing> locked = o.lock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Read after the joins, when every temporary is gone. Use 1 is a itself; weak 3 is owners,
    // self observer and o.
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(a.weak_count(), 3);
}
