// Coins, crystals and trophies, and what each product grants.

#include <gtest/gtest.h>

#include "game/scripts/tables/economy_tables.h"
#include "support/started_game.h"

namespace game {
namespace {

class CurrencyTest : public test::StartedGame {
 protected:
  Currency& money() { return host.game.currency; }
};

TEST_F(CurrencyTest, PaymentsTakeOnlyWhatIsHeld) {
  // GetCash rounds down to 99, but a payment is measured against the exact 99.6, which may be
  // spent to the last bit.
  money().m_cash = 99.6;
  EXPECT_EQ(money().GetCash(), 99);
  EXPECT_FALSE(money().PayCash(100));
  EXPECT_EQ(money().m_cash, 99.6);
  EXPECT_TRUE(money().PayCash(99.6));
  EXPECT_EQ(money().m_cash, 0);

  money().m_crystal = 3;
  EXPECT_FALSE(money().PayCrystal(4));
  EXPECT_TRUE(money().PayCrystal(3));
  EXPECT_EQ(host.Page("info").activations, 0) << "coin and crystal shortfalls show nothing";
}

TEST_F(CurrencyTest, TrophiesReportTheirOwnShortfall) {
  // A price equal to what is held can be paid, even 0 out of 0. The refused payment below opens
  // the info page once.
  EXPECT_TRUE(money().PayTrophy(0));
  EXPECT_FALSE(money().PayTrophy(1));
  EXPECT_EQ(host.Page("info").activations, 1);
  EXPECT_EQ(host.Page("info").calls.back(), "SetText gd_lack_trophy gd_go_to_arena tips_inf4");
  record().data.userinfo.trophy = 5;
  EXPECT_TRUE(money().PayTrophy(5));
  EXPECT_EQ(record().data.userinfo.trophy, 0);
}

TEST_F(CurrencyTest, TheRewardBoxComesOnlyWhenAsked) {
  // Forgets sounds played before this point, so the empty list below speaks for AddCash alone.
  host.audio.played.clear();
  money().AddCash(10);
  EXPECT_TRUE(host.audio.played.empty());
  EXPECT_EQ(host.Page("getbox").activations, 0);
  money().AddCrystal(7, true);
  EXPECT_EQ(host.audio.played.back().first, "audio/chip.ogg");
  // The box page is handed a pair: the number 2 and then the amount, 7.
  EXPECT_EQ(host.Page("getbox").set_types.back().first, platform::Value(2.0));
  EXPECT_EQ(host.Page("getbox").set_types.back().second, platform::Value(7.0));
  EXPECT_EQ(host.storage.saves, 0) << "adding never saves";
}

TEST_F(CurrencyTest, BuyingAsksTheStoreAndGrantsNothingUntilTheProductIsTaken) {
  const double coins = money().m_cash;
  money().BuyIap(7);
  EXPECT_EQ(host.network.purchases, std::vector<int>{7});
  // Asking the store leaves the balance alone; the coins come through OnPurchased.
  EXPECT_EQ(money().m_cash, coins);
  EXPECT_EQ(host.analytics.events.back().first, "click_iap");
}

TEST_F(CurrencyTest, ACoinOfferPaysAndStartsTheVipClock) {
  // std::get throws if the first entry holds another type than IapOffer.
  const IapOffer& offer = std::get<IapOffer>(PriceRow(2).iap2_gold[0]);
  const double coins = money().m_cash;
  record().data.bactive_vip = false;
  // Moves the time on from the start of the game, so vip_time must have been set by the purchase
  // itself.
  host.clock.Advance(100);
  money().OnPurchased(offer.id);
  EXPECT_EQ(money().m_cash, coins + offer.count);
  EXPECT_EQ(record().data.userinfo.vipexp, offer.vipexp);
  EXPECT_TRUE(record().data.bactive_vip);
  EXPECT_EQ(record().data.vip_time, host.clock.Now());
  EXPECT_EQ(record().data.buyiapcount, 1);
  EXPECT_EQ(host.storage.saves, 1);
}

TEST_F(CurrencyTest, AProductOutsideTheTablePaysTheFixedCoinsAndStillCounts) {
  const double coins = money().m_cash;
  money().OnPurchased(0);
  EXPECT_EQ(money().m_cash, coins + 1888);
  EXPECT_EQ(record().data.buyiapcount, 1);
  // Product 0 paid 1888 coins and 999 adds none, yet both raise buyiapcount and both save.
  money().OnPurchased(999);
  EXPECT_EQ(money().m_cash, coins + 1888);
  EXPECT_EQ(record().data.buyiapcount, 2);
  EXPECT_EQ(host.storage.saves, 2);
}

TEST_F(CurrencyTest, ACuePackPaysBothMoniesOwnsAndEquipsItsCueAndSavesOnce) {
  const GiftPack* pack = nullptr;
  for (const GiftPack& p : PriceRow(2).car_pack) {
    // There is no break, so the last pack of this type is taken. If none exists, the pointer stays
    // null and the assertion ends the test before it is used.
    if (p.packType == 1) pack = &p;
  }
  ASSERT_NE(pack, nullptr);
  const double coins = money().m_cash, crystals = money().m_crystal;
  money().OnPurchased(*pack->id);

  // The first item of this pack is its crystals and the second its coins, and each shows a reward
  // box.
  EXPECT_EQ(money().m_crystal, crystals + pack->items[0].amount);
  EXPECT_EQ(money().m_cash, coins + pack->items[1].amount);
  EXPECT_EQ(host.Page("getbox").set_types.size(), 2u);
  EXPECT_TRUE(record().IsUnlockCue(pack->car_name));
  EXPECT_EQ(record().data.userinfo.cue, pack->car_name);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_buy_cue"), 1);
  EXPECT_EQ(record().data.userinfo.vipexp, pack->vipexp);
  // Money, cue, daily task and vipexp go out under a single save.
  EXPECT_EQ(host.storage.saves, 1);
  EXPECT_EQ(host.Page("giftshop").calls.back(), "UpdateInfo");
}

TEST_F(CurrencyTest, AHeadPackOwnsItsHeadAndARestoreGrantsItAgainWithoutMoney) {
  const GiftPack* pack = nullptr;
  for (const GiftPack& p : PriceRow(2).car_pack) {
    if (p.packType == 2) pack = &p;
  }
  ASSERT_NE(pack, nullptr);
  money().OnRestored(*pack->id);
  EXPECT_TRUE(record().IsUnlockCue(pack->car_name));
  EXPECT_TRUE(record().IsUnlockHead(pack->icon_num));
  // A restore gives back the cue and the head, but adds no vipexp and does not save.
  EXPECT_EQ(record().data.userinfo.vipexp, 0);
  EXPECT_EQ(host.storage.saves, 0);
}

TEST_F(CurrencyTest, TheLimitedPackCountsEachTakingAndARestoreOfItChangesNothing) {
  const GiftPack& pack = PriceRow(2).car_pack[0];
  // The test relies on the limited pack standing first in the table, so that is checked before
  // anything is bought.
  ASSERT_EQ(pack.packType, 3);
  money().OnPurchased(*pack.id);
  money().OnPurchased(*pack.id);
  EXPECT_EQ(record().GetLimitPackCount("pack1"), 2);
  // Read after both purchases, so the restore alone could change it.
  const double coins = money().m_cash;
  money().OnRestored(*pack.id);
  EXPECT_EQ(money().m_cash, coins);
}

TEST_F(CurrencyTest, TheGoldenSpinAndTheCoinPackReachTheirPages) {
  const PriceData& row = PriceRow(2);
  // These two ids come from fields of their own in the price row, outside car_pack. One starts a
  // spin on the "minigames" page, the other sets a flag in the record.
  money().OnPurchased(row.spin.id);
  EXPECT_EQ(host.Page("minigames").calls.back(), "StartSpin1");
  money().OnPurchased(row.coins_packs.id);
  EXPECT_TRUE(record().data.bbuyjetonpack);
}

}  // namespace
}  // namespace game
