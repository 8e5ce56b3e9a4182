/*
 * Plays out how coins and dropped items are attracted, collected and credited, frame by frame. A
 * pickup within reach homes in on the player and is destroyed on collection; coins then raise the
 * bag's counts and the matching records, while items change health, ammunition or the guns' attack
 * multiplier. Tests place pickups and set records before Load, then move the player or let frames
 * pass.
 */
#include <gtest/gtest.h>

#include "game/scripts/combat/Coin.h"
#include "game/scripts/combat/DropItem.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "tests/game/scripts/combat/PickupFixture.h"

namespace PickupTests
{
class PickupsTest : public PickupFixture
{
protected:
    PickupsTest()
    {
        bag = playerObject->AddComponent<CoinBag>();
        kaching = WritePrefab("kaching", R"({"name": "Kaching", "activeSelf": true, "components": [{"name": "Transform"}]})");
    }

    // A coin worth 2 at position whose trigger circle has the given radius.
    Coin* CoinAt(const Vector2& position, float radius = 4.0f)
    {
        GameObject* g = Root("Coin");
        g->transform()->SetPosition(position);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->radius = radius;
        Coin* coin = g->AddComponent<Coin>();
        // The expected counts in the tests rest on this pair giving a value of exactly 2.
        coin->MinValue = 2;
        coin->MaxValue = 1;
        coin->KachingPrefab = kaching;
        return coin;
    }

    static bool Gone(OrvelEngine::Component* c) { return c->gameObject->destroyed; }

    CoinBag* bag;
    stde::shared_ptr<OrvelEngine::Prefab> kaching;
};

TEST_F(PickupsTest, ACoinNearThePlayerHomesAtEightHundredAndIsCountedOnce)
{
    Coin* coin = CoinAt(Vector2(240.0f, 0.0f));
    // A control coin 300 units away: it must neither be attracted nor move while the nearer one,
    // at 240, is collected.
    Coin* far = CoinAt(Vector2(0.0f, 300.0f));
    Load();
    Frame();
    ASSERT_TRUE(coin->Attracted);
    EXPECT_FALSE(far->Attracted);
    // The direction is made a unit vector first, so the speed doesn't depend on the distance:
    // (-240, 0) becomes (-1, 0) and then (-800, 0).
    EXPECT_TRUE(Near(coin->gameObject->rigidbody2D->GetVelocity(), Vector2(-240.0f, 0.0f).normalized() * 800.0f));

    // Starts at 1 to count the Frame already run above. The limit of 100 ends the loop if the coin
    // never arrives, and the range check below then fails instead of the test hanging.
    int frames = 1;
    while (!Gone(coin) && frames < 100)
    {
        Frame();
        ++frames;
    }
    // About 230 units at 16 a frame: collected within the player's radius of 10.
    EXPECT_GE(frames, 14);
    // 230 / 16 is about 14.4, so arrival is due around the fifteenth frame; the range leaves a
    // little room on both sides.
    EXPECT_LE(frames, 17);
    EXPECT_EQ(bag->Coins_[0], 2);
    EXPECT_EQ(RecordInt("coin0"), 2);
    // The effect is expected as the newest root object, so it is looked up at the end of the list.
    Transform* effect = scene().GetRootGameObjects()[scene().GetRootGameObjects().Count() - 1]->transform();
    EXPECT_EQ(effect->gameObject->name(), "Kaching");
    EXPECT_TRUE(Near(effect->position(), playerObject->transform()->position()));
    // Further frames after collection must not credit the same coin again.
    Run(0.2f);
    EXPECT_EQ(bag->Coins_[0], 2);
    EXPECT_FALSE(far->Attracted);
    EXPECT_TRUE(Near(far->transform()->position(), Vector2(0.0f, 300.0f)));
}

TEST_F(PickupsTest, TouchingTheCoinsTriggerCollectsItAndNothingElseDoes)
{
    Coin* coin = CoinAt(Vector2(600.0f, 0.0f), 30.0f);
    GameObject* stranger = Root("Stranger");
    // The centres are 20 apart and the radii add up to 40, so the stranger is well inside the
    // trigger and still must not collect the coin.
    stranger->transform()->SetPosition(Vector2(620.0f, 0.0f));
    stranger->AddComponent<Rigidbody2D>();
    stranger->AddComponent<CircleCollider2D>()->radius = 10.0f;
    Load();
    Run(0.1f);
    EXPECT_FALSE(Gone(coin));

    // 35 units away: inside the trigger, outside the player's radius and too far for one frame of homing.
    MovePlayer(Vector2(565.0f, 0.0f));
    // The player's edge is 25 units from the coin's centre and homing covers 16 a frame, so only
    // the contact with the trigger explains a collection in this one frame.
    Frame();
    EXPECT_TRUE(Gone(coin));
    EXPECT_EQ(bag->Coins_[0], 2);
}

TEST_F(PickupsTest, ANewLevelRestartsTheCoinsButKeepsTheOtherCurrencies)
{
    // The records are set before Load because the bag takes its starting counts from them.
    OrvelEngine::Records::SetInt("coin0", 9);
    OrvelEngine::Records::SetInt("coin1", 4);
    OrvelEngine::Records::SetFloat("scoin0", 2.0f); // any number is read
    OrvelEngine::Records::SetString("scoin1", "lots"); // not a number: none
    Load();
    Frame();
    EXPECT_EQ(bag->Coins_[0], 0);
    // The restart has to reach the record too, not just the count in memory.
    EXPECT_EQ(RecordInt("coin0"), 0);
    EXPECT_EQ(bag->Coins_[1], 4);
    EXPECT_EQ(bag->Coins_[2], 2);
    EXPECT_EQ(bag->Coins_[3], 0);

    struct Case
    {
        int type;
        int amount;
        const char* key;
        int count;
    };
    // The counts build on the loaded values: 4 + 3 = 7, 0 + 5 = 5 and 2 + 1 = 3. Types 0 and 1 use
    // the coin keys, 2 and 3 the scoin keys.
    const Case cases[] = {{1, 3, "coin1", 7}, {3, 5, "scoin1", 5}, {2, 1, "scoin0", 3}};
    for (const Case& c : cases)
    {
        bag->AddCoins(c.amount, static_cast<CoinType>(c.type));
        EXPECT_EQ(bag->Coins_[c.type], c.count) << c.key;
        EXPECT_EQ(RecordInt(c.key), c.count) << c.key;
    }
    const uint64_t records = OrvelEngine::Records::instance->data->MemberCount();
    // 4 and -1 lie just outside the four slots. The unchanged member count shows that no new key
    // was written, and the sum of 15 that no slot gained anything.
    bag->AddCoins(5, static_cast<CoinType>(4));
    bag->AddCoins(5, static_cast<CoinType>(-1));
    EXPECT_EQ(OrvelEngine::Records::instance->data->MemberCount(), records);
    EXPECT_EQ(bag->Coins_[0] + bag->Coins_[1] + bag->Coins_[2] + bag->Coins_[3], 0 + 7 + 3 + 5);
}

TEST_F(PickupsTest, ItemsHealRefillTheSecondAndThirdGunsOrGoToThePowerUpHandler)
{
    PowerUpHandler* handler = playerObject->AddComponent<PowerUpHandler>();
    handler->AttackMultiplier = 2.0f;
    // Longer than the single frame before the check, so the doubled multiplier is still in force
    // then.
    handler->AttackDuration = 1.0f;
    stde::shared_ptr<OrvelEngine::Prefab> sparkle =
        WritePrefab("sparkle", R"({"name": "Sparkle", "activeSelf": true, "components": [{"name": "Transform"}]})");
    auto item = [&](DropType type, float value, const Vector2& at) {
        GameObject* g = Root("Item");
        g->transform()->SetPosition(at);
        g->AddComponent<Rigidbody2D>();
        CircleCollider2D* circle = g->AddComponent<CircleCollider2D>();
        circle->radius = 4.0f;
        circle->isTrigger = true;
        DropItem* drop = g->AddComponent<DropItem>();
        drop->ItemType = type;
        drop->ItemValue = value;
        drop->ItemSpawn = sparkle;
        drop->MinAttractDistance = 50.0f;
        return drop;
    };
    // The first three items lie 5 units from (300, 0), where the player is put later, so one frame
    // collects them all; the fourth is 60 away and stays out.
    DropItem* heal = item(DropType::HP, 0.25f, Vector2(305.0f, 0.0f));
    DropItem* ammo = item(DropType::AMMO, 0.35f, Vector2(300.0f, 5.0f));
    DropItem* attack = item(DropType::ATT, 0.0f, Vector2(295.0f, 0.0f));
    DropItem* waiting = item(DropType::HP, 0.5f, Vector2(300.0f, -60.0f));
    Load();
    Frame();
    health->CurrentHealth = 50.0f;
    MovePlayer(Vector2(300.0f, 0.0f));
    Frame();

    EXPECT_TRUE(heal->gameObject->destroyed && ammo->gameObject->destroyed && attack->gameObject->destroyed);
    // 50 + 0.25 of the maximum of 100: the item's value is a share of full health, not a number of
    // points.
    EXPECT_EQ(health->CurrentHealth, 75.0f);
    EXPECT_EQ(guns[0]->Ammo, 2); // the first slot is never refilled
    EXPECT_EQ(guns[1]->Ammo, 5); // 2 + whole part of 3.5
    EXPECT_EQ(guns[2]->Ammo, 5);
    for (const stde::shared_ptr<Weapon>& gun : guns)
        EXPECT_EQ(gun->AttackMultiplier, 2.0f);
    // One sparkle for each of the three collected items; the waiting one must not have added any.
    EXPECT_EQ(ChildCount(manager->instantiatedPrefabsRoot), 3);
    // No item lay at (300, 0), so the effect appears at the player and not where the item was.
    EXPECT_TRUE(Near(manager->instantiatedPrefabsRoot->GetChild(0)->position(), Vector2(300.0f, 0.0f)));

    // 60 units away with an attraction distance of 50 it waits; 40 away it comes.
    EXPECT_FALSE(waiting->Attracted);
    EXPECT_TRUE(Near(waiting->transform()->position(), Vector2(300.0f, -60.0f)));
    MovePlayer(Vector2(300.0f, -20.0f));
    Frame();
    EXPECT_TRUE(waiting->Attracted);
    Run(0.1f);
    EXPECT_TRUE(waiting->gameObject->destroyed);
    // 75 + 50 would be 125, so this also shows that healing stops at the maximum.
    EXPECT_EQ(health->CurrentHealth, 100.0f);
}
} // namespace PickupTests
