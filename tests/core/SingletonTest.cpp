/*
 * Exercises the life cycle of Orvel::Singleton: Instantiate creates the object once, the static
 * instance pointer exposes it, and Destroy deletes it and clears the pointer. That pointer
 * outlives a test, so each test that instantiates a class also destroys it, and others can rely on
 * starting from null.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/Singleton.h"

namespace SingletonTests
{
class Service : public Orvel::Singleton<Service>
{
public:
    Service() : setByConstructor(11) { ++constructed; }
    ~Service() override
    {
        ++destroyed;
        // Records whether the pointer is still set while the destructor runs, which shows that
        // Destroy clears it only afterwards.
        instanceDuringDestructor = instance;
    }

    int setByConstructor;
    int leftAlone; // zero: the storage is filled with zero bytes before construction
    void* pointerLeftAlone;
    bool flagLeftAlone;

    // These counters are never reset, so tests compare them with a value taken beforehand.
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static inline Service* instanceDuringDestructor = nullptr;
};

// A second singleton class, used to show that instance pointers are not shared between classes.
class Other : public Orvel::Singleton<Other>
{
};
} // namespace SingletonTests

using SingletonTests::Other;
using SingletonTests::Service;

TEST(SingletonTest, NullBeforeInstantiateAndNothingIsCreatedOnDemand)
{
    EXPECT_EQ(Service::instance, nullptr);
    EXPECT_EQ(Other::instance, nullptr);
    static_assert(std::has_virtual_destructor<Orvel::Singleton<Service>>::value, "");
    static_assert(std::is_polymorphic<Orvel::Singleton<Service>>::value, "");
}

TEST(SingletonTest, InstantiateTwiceKeepsTheFirstObjectAndItsChanges)
{
    const int constructedBefore = Service::constructed;
    Service::Instantiate();
    ASSERT_NE(Service::instance, nullptr);
    Service* first = Service::instance;
    EXPECT_EQ(first->setByConstructor, 11);
    first->setByConstructor = 42;
    first->leftAlone = 7;
    // Must be a no-op: a second construction would put setByConstructor back to 11 and leftAlone
    // back to 0.
    Service::Instantiate();
    EXPECT_EQ(Service::instance, first);
    EXPECT_EQ(Service::instance->setByConstructor, 42);
    EXPECT_EQ(Service::instance->leftAlone, 7);
    EXPECT_EQ(Service::constructed, constructedBefore + 1);
    EXPECT_EQ(Other::instance, nullptr); // one instance pointer per class
    Service::Destroy();
}

TEST(SingletonTest, DestroyRunsTheDestructorAndNullsTheInstance)
{
    Service::Instantiate();
    Service* object = Service::instance;
    const int destroyedBefore = Service::destroyed;
    Service::Destroy();
    EXPECT_EQ(Service::destroyed, destroyedBefore + 1);
    // Compares addresses only; the object is already gone and must not be dereferenced.
    EXPECT_EQ(Service::instanceDuringDestructor, object);
    EXPECT_EQ(Service::instance, nullptr);
}

TEST(SingletonTest, DestroyWithoutAnInstanceLeavesItNull)
{
    ASSERT_EQ(Service::instance, nullptr);
    const int destroyedBefore = Service::destroyed;
    Service::Destroy();
    EXPECT_EQ(Service::instance, nullptr);
    EXPECT_EQ(Service::destroyed, destroyedBefore);
}

TEST(SingletonTest, FieldsTheConstructorLeavesAloneStartAtZero)
{
    // Dirty the storage the allocator is likely to hand back, then instantiate again.
    for (int round = 0; round < 3; ++round)
    {
        Service::Instantiate();
        Service* object = Service::instance;
        EXPECT_EQ(object->leftAlone, 0);
        EXPECT_EQ(object->pointerLeftAlone, nullptr);
        EXPECT_FALSE(object->flagLeftAlone);
        object->leftAlone = 0x12345678;
        object->pointerLeftAlone = object;
        object->flagLeftAlone = true;
        Service::Destroy();
    }
}

TEST(SingletonTest, AServiceCanBeInstantiatedAgainAfterDestroy)
{
    Other::Instantiate();
    Other* first = Other::instance;
    ASSERT_NE(first, nullptr);
    Other::Destroy();
    EXPECT_EQ(Other::instance, nullptr);
    Other::Instantiate();
    // Only checked for non-null, since the allocator may return the same address as before.
    EXPECT_NE(Other::instance, nullptr);
    Other::Destroy();
}
