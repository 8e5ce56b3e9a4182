/*
 * Checks how the pickup classes appear to reflection and to the scene files. One test compares the
 * registered field and enumerator names with fixed lists; the other reads and writes JSON by those
 * names and then clones filled components, comparing original and copy through the same
 * serializer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/Sprite.h"
#include "game/scripts/combat/Coin.h"
#include "game/scripts/combat/CoinBag.h"
#include "game/scripts/combat/DropItem.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "game/scripts/enemies/BuffModifier.h"
#include "tests/game/scripts/RegistrationChecks.h"
#include "tests/game/scripts/combat/PickupFixture.h"

namespace PickupTests
{
class PickupRegistrationTest : public PickupFixture
{
};

TEST_F(PickupRegistrationTest, EachClassIsCreatedByNameAndStoresItsFieldsInFileOrder)
{
    // The lists are in file order, so adding, renaming or moving a registered field means changing
    // them too.
    RegistrationChecks::ExpectRegistered({
        {"Coin", {"MinValue", "MaxValue", "CoinType", "KachingPrefab"}},
        {"CoinBag", {"Coins_"}},
        {"DropItem", {"ItemType", "ItemValue", "ItemSpawn", "MinAttractDistance"}},
        {"PowerUpHandler", {"AttackMultiplier", "DamageReduction", "SpeedMultiplier", "TimeScale", "AttackDuration",
                            "DefenceDuration", "SpeedDuration", "BulletSpeed", "BulletAmount", "RedRingBullet",
                            "HeavenDuration", "Damage", "DamageMax", "AttSprite", "DefSprite", "SpdSprite",
                            "HeavenSprite", "RedRingSprite", "HourglassSprite", "HourglassDuration", "RRODSFX",
                            "HeavenSFX", "RRODFireSFX", "HourglassSFX"}},
        {"BuffModifier", {"BuffDuration", "damageBuff", "speedBuff"}},
    }, true);

    // The names are collected into vectors because comparing those checks the order as well as the
    // spelling.
    std::vector<std::string> coinTypes, dropTypes;
    for (const rttr::string_view& name : rttr::type::get_by_name("CoinType").get_enumeration().get_names())
        coinTypes.push_back(name.to_string());
    for (const rttr::string_view& name : rttr::type::get_by_name("DropType").get_enumeration().get_names())
        dropTypes.push_back(name.to_string());
    EXPECT_EQ(coinTypes, (std::vector<std::string>{"SPECIAL_SINGULARITY", "SPECIAL_DIVINEPUNISHMENT", "PARTS", "COIN"}));
    EXPECT_EQ(dropTypes,
              (std::vector<std::string>{"HOURGLASS", "REDRING", "HEAVEN", "AMMO", "SPD", "DEF", "ATT", "HP"}));
}

TEST_F(PickupRegistrationTest, FilesNameTheCurrencyAndTheItemAndClonesCarryEveryStoredField)
{
    Coin* coin = Root("Coin")->AddComponent<Coin>();
    rapidjson::Document fields;
    fields.Parse(R"({"MinValue": 2, "MaxValue": 6, "CoinType": "SPECIAL_SINGULARITY"})");
    Serializer::FromJson(*coin, fields);
    // The file holds the name as a string, so this proves that the text was turned into the
    // enumerator.
    EXPECT_EQ(coin->CoinType, CoinType::SPECIAL_SINGULARITY);
    EXPECT_EQ(coin->MaxValue, 6);
    DropItem* item = Root("Item")->AddComponent<DropItem>();
    // Parse replaces the document's former content, so nothing of the coin's fields reaches the
    // item.
    fields.Parse(R"({"ItemType": "REDRING", "ItemValue": 0.5, "MinAttractDistance": 80})");
    Serializer::FromJson(*item, fields);
    EXPECT_EQ(item->ItemType, DropType::REDRING);
    // Writing must give back the name and not a number, so that what is saved has the form that
    // was read above.
    const rapidjson::Value written = Serializer::ToJson(*item);
    ASSERT_TRUE(written.HasMember("ItemType") && written["ItemType"].IsString());
    EXPECT_EQ(std::string(written["ItemType"].GetString()), "REDRING");

    PowerUpHandler* handler = Root("Handler")->AddComponent<PowerUpHandler>();
    // Gives the float fields the values 1, 2, 3 and so on. As no two are alike, a clone that drops
    // or swaps some of them yields different JSON, and a float field registered later is covered
    // without a change here.
    float value = 1.0f;
    for (const rttr::property& p : rttr::type::get<PowerUpHandler>().get_properties())
        if (p.get_type() == rttr::type::get<float>())
            p.set_value(*handler, value++);
    // The loop passes over properties of other types, such as the sprite pointer, so these are
    // filled by hand.
    handler->BulletAmount = 12;
    handler->HeavenSprite = stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite("assets/heaven.png"));
    BuffModifier* buff = Root("Buff")->AddComponent<BuffModifier>();
    buff->BuffDuration = 3.0f;
    buff->damageBuff = 2.0f;
    buff->speedBuff = 4.0f;
    CoinBag* bag = Root("Bag")->AddComponent<CoinBag>();
    bag->Coins_[3] = 8;
    // Value is not among the registered fields of Coin, so the JSON comparison in the loop can't
    // notice its loss; the last line of the test checks it directly.
    coin->Value = 5;

    GameObject* other = Root("Other");
    // The components are cloned through their base class, so each one has to supply a copy of its
    // own full type.
    for (OrvelEngine::Component* original : std::vector<OrvelEngine::Component*>{coin, item, handler, buff, bag})
    {
        stde::shared_ptr<OrvelEngine::Component> copy = original->Clone(*other);
        ASSERT_NE(copy, nullptr) << original->ToString();
        // The copy must belong to the object passed to Clone and not to the one that owns the
        // original.
        EXPECT_EQ(copy->gameObject, other);
        EXPECT_EQ(JsonToString(Serializer::ToJson(*copy)), JsonToString(Serializer::ToJson(*original)))
            << original->ToString();
    }
    EXPECT_EQ(static_cast<Coin&>(*coin->Clone(*other)).Value, 5);
}
} // namespace PickupTests
