#include <gtest/gtest.h>

#include "core/Object.h"
#include "core/Observers.h"
#include "core/SharedPtr.h"

namespace ObserversTests
{
class Linked final : public System::Object
{
    RTTR_ENABLE(System::Object)
};

// The object a link observes while an owner keeps it; null for no object, a link never set, and
// once the last owner has let it go.
TEST(Observers, ALinkGivesItsObjectOnlyWhileItLives)
{
    EXPECT_TRUE(Observers::Observe<Linked>(nullptr).expired());
    EXPECT_EQ(Observers::Live(stde::observer_ptr<Linked>()), nullptr);

    Linked* raw = new Linked();
    stde::shared_ptr<Linked> owner(raw);
    const stde::observer_ptr<Linked> link = Observers::Observe(raw);
    EXPECT_EQ(Observers::Live(link), raw);

    owner.reset();
    EXPECT_EQ(Observers::Live(link), nullptr);
}
} // namespace ObserversTests
