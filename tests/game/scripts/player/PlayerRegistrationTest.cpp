/*
 * Checks that the script components named in its table can be reached by name, both through RTTR's
 * type registry and through the script factory. For each name it compares the registered
 * properties with the expected list, then creates the component on a fresh root object.
 */
#include <string>
#include <vector>

#include <rttr/type>

#include "tests/game/scripts/player/PlayerLevelFixture.h"

namespace PlayerTests
{
class PlayerRegistrationTest : public PlayerLevelFixture
{
};

TEST_F(PlayerRegistrationTest, EachClassIsCreatedByNameAndStoresItsFieldsInFileOrder)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> properties;
    };
    const Case cases[] = {
        {"BraidBash", {"Damage"}},
        {"PlayerStatistics", {"ComboTimer"}},
        {"ComboText", {"ComboThreshold1", "ComboThreshold2", "ComboThreshold3", "ComboThreshold4", "ComboThreshold5",
                       "OverkillSFX", "BulletShowtimeSFX", "BulletHellSFX", "ComboQueenSFX", "HOESFX"}},
    };
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        std::vector<std::string> own;
        // RTTR also lists properties inherited from base classes, so the declaring type filters
        // those out.
        for (const rttr::property& p : type.get_properties())
            if (p.get_declaring_type() == type)
                own.push_back(p.get_name().to_string());
        // Comparing vectors checks the order as well as the names.
        EXPECT_EQ(own, c.properties) << c.name;

        OrvelEngine::Component* created = CreateGameScript(c.name, *Root(c.name));
        ASSERT_NE(created, nullptr) << c.name;
        EXPECT_EQ(created->ToString(), c.name);
    }
}
} // namespace PlayerTests
