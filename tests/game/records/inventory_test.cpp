// Chests, items, cue fragments and the gift-pack window.

#include <gtest/gtest.h>

#include <set>

#include "game/scripts/tables/economy_tables.h"
#include "support/started_game.h"

namespace game {
namespace {

using Inventory = test::StartedGame;

// Reading a count is not free of effects: asking for chest2 leaves an entry in the map. Code that
// walks the map must expect entries that hold zero.
TEST_F(Inventory, CountsReadAbsentEntriesAsZeroAndStoreThem) {
  EXPECT_EQ(record().GetChestCount("chest2"), 0);
  EXPECT_TRUE(record().data.chest.count("chest2"));
  record().AddChestCount("chest1", 3);
  record().AddChestCount("chest1", -1);
  EXPECT_EQ(record().GetChestCount("chest1"), 2);
  record().AddItemCount("item_upgrade_5", 2);
  EXPECT_EQ(record().GetItemCount("item_upgrade_5"), 2);
}

TEST_F(Inventory, TheLastFragmentMakesTheCueOnce) {
  const std::string cue = "cue_23";
  const int frag = record().GetCueMakeCount(cue);
  // A cue that needs no fragments would make the next step add -1, so the test stops here in that
  // case.
  ASSERT_GT(frag, 0);
  record().AddCueChip(cue, frag - 1);
  EXPECT_FALSE(record().IsUnlockCue(cue));
  record().AddCueChip(cue);
  // This fragment is one more than needed. It raises the count to frag + 1 but must not show the
  // window or count the daily task again.
  record().AddCueChip(cue);
  EXPECT_TRUE(record().IsUnlockCue(cue));
  EXPECT_EQ(record().GetCueChipCount(cue), frag + 1) << "fragments are kept";
  EXPECT_EQ(host.Page("info_getcue").activations, 1);
  EXPECT_EQ(record().GetDailyTaskCount("daily_task_buy_cue"), 1);
}

TEST_F(Inventory, AChestGivesCoinsItemsAndFragmentsOfCuesNotYetOwned) {
  // Owning these two leaves cue_27 as the one fragment chest_1 can give, which is why the set
  // below has a single name. Once cue_27 is owned too, the chest has no fragment left to offer.
  record().UnlockCue("cue_28");
  record().UnlockCue("cue_23");
  std::set<std::string> items, chips;
  std::set<double> coins;
  for (int i = 0; i < 400; ++i) {
    const ChestContents c = record().GetChestInfo("chest_1");
    coins.insert(c.coins);
    if (c.item) items.insert(c.item->name);
    ASSERT_TRUE(c.chip.has_value());
    chips.insert(c.chip->name);
    EXPECT_EQ(c.rank, 1);
  }
  EXPECT_EQ(chips, std::set<std::string>{"cue_27"});
  EXPECT_EQ(items, (std::set<std::string>{"item_upgrade_1", "item_upgrade_2"}));
  // More than five different amounts show that the coins are drawn anew for each chest.
  EXPECT_GT(coins.size(), 5u);

  record().UnlockCue("cue_27");
  EXPECT_FALSE(record().GetChestInfo("chest_1").chip.has_value());
}

// The draws are random, so 400 of them give each of the three items ample chance to appear. The
// daily chests are drawn 50 times each, and no draw may hold a fragment.
TEST_F(Inventory, EveryItemOfTheBestChestCanComeAndStarChestsGiveNoFragment) {
  std::set<std::string> items;
  for (int i = 0; i < 400; ++i) {
    if (auto item = record().GetChestInfo("chest_3").item) items.insert(item->name);
  }
  EXPECT_EQ(items.size(), 3u);
  for (const char* daily : {"chest_daily_1", "chest_daily_2", "chest_daily_3"}) {
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(record().GetChestInfo(daily).chip.has_value());
  }
}

// The channel "android_ck" offers product row 1, whose second pack waits 24 h, lasts to 72 h and
// comes round every 120 h; its first pack is the limited one.
class GiftWindow : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(); }
  // The clock goes back to the start before each question, so the seconds are counted from the
  // first moment and not from the previous call.
  bool OnOfferAfter(int place, double seconds) {
    host.clock.Set(start);
    host.clock.Advance(seconds);
    return host.game.record_userdata.GiftPackCanPop(place);
  }
  test::TestHost host{"android_ck"};
  // This is initialised from host and must stay declared after it. It holds the time before SetUp
  // starts the game.
  platform::TimeRecord start = host.clock.Now();
};

TEST_F(GiftWindow, APackIsOnOfferInsideItsWindowBothEndsIncluded) {
  constexpr double h = 3600;
  EXPECT_FALSE(OnOfferAfter(2, 24 * h - 1));
  EXPECT_TRUE(OnOfferAfter(2, 24 * h));
  EXPECT_TRUE(OnOfferAfter(2, 72 * h));
  EXPECT_FALSE(OnOfferAfter(2, 72 * h + 1));
  // 120 + 24 = 144 h is hour 24 of the second round. In the next line -120 + 30 = -90 h, which
  // wraps to hour 30, inside the window.
  EXPECT_TRUE(OnOfferAfter(2, 120 * h + 24 * h)) << "the window comes round";
  EXPECT_TRUE(OnOfferAfter(2, -120 * h + 30 * h)) << "a clock set back stays in the cycle";
}

TEST_F(GiftWindow, APackEndsWhenItsCueIsOwnedOrItsLimitTaken) {
  EXPECT_TRUE(OnOfferAfter(2, 30 * 3600));
  // Places count from 1 and car_pack from 0, so place 2 is entry 1. The same moment, hour 30, is
  // asked before and after, so only the ownership can change the answer.
  host.game.record_userdata.UnlockCue(PriceRow(1).car_pack[1].car_name);
  EXPECT_FALSE(OnOfferAfter(2, 30 * 3600));

  EXPECT_TRUE(OnOfferAfter(1, 0));
  host.game.record_userdata.AddLimitPackCount("pack1");
  EXPECT_FALSE(OnOfferAfter(1, 0));

  EXPECT_FALSE(OnOfferAfter(6, 0)) << "the empty entry";
  EXPECT_FALSE(OnOfferAfter(7, 0)) << "past the list";
}

}  // namespace
}  // namespace game
