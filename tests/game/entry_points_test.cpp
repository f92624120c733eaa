/*
 * Drives the game through the calls that reach it from outside: console commands, gift codes,
 * rewarded videos, profile requests, event notices, gift pop-ups and saves. A fixture starts a
 * recording host, and the tests compare the game's own state with what that host recorded, such as
 * storage writes, sounds, analytics events, log lines and page calls. Tests whose cases need
 * counts starting from zero build another host per case instead of sharing the fixture's. The
 * reward tests follow a payment from the call through the balance to the reward box, and check
 * whether a save went with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/tables/economy_tables.h"
#include "support/test_host.h"

namespace game {
namespace {

using platform::Layer;
using platform::Value;

constexpr double kVipSixPoints = 638;  // VIP level 6, whose free bonus is 0.4

class EntryPoints : public ::testing::Test {
 protected:
  void SetUp() override { host.Start(); }

  double StoredNumber(const char* field) const {
    const platform::Tree* tree = host.storage.stored.at("record_userdata").Find(field);
    return tree != nullptr && tree->IsNumber() ? tree->AsNumber() : -1;
  }
  // Looks for one name among the open dialogs, so other dialogs may be open as well. Tests that
  // must rule those out compare the whole OpenNames list instead.
  bool DialogOpen(const std::string& name) const {
    const auto names = host.OpenNames(Layer::kDialog);
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  test::TestHost host;
  Game& game = host.game;
};

// The box kind doubles as the selector for the balance to read: 1 is cash and 2 is crystal, the
// same numbers the reward box receives as its type. Note that the "gold" command pays into the
// field stored as "cash".
TEST_F(EntryPoints, MoneyCommandsPayWithTheRewardBoxThenSave) {
  struct Case {
    const char* command;
    double amount;
    double box_kind;
    const char* stored_field;
  };
  for (const Case& c : {Case{"gold", 100, 1, "cash"}, Case{"crystal", 5, 2, "crystal"}}) {
    SCOPED_TRACE(c.command);
    // A host per case keeps the save count at exactly 1 and the dialog list down to the one reward
    // box.
    test::TestHost fresh;
    fresh.Start();
    Game& g = fresh.game;
    const double before = c.box_kind == 1 ? g.currency.m_cash : g.currency.m_crystal;
    g.OnConsole(c.command, c.amount);
    const double after = c.box_kind == 1 ? g.currency.m_cash : g.currency.m_crystal;
    EXPECT_EQ(after, before + c.amount);
    ASSERT_EQ(fresh.storage.saves, 1);
    // Comparing the stored number with the balance after payment fixes the order: a save made
    // before the payment would hold the old amount.
    EXPECT_EQ(fresh.storage.stored.at("record_userdata").Find(c.stored_field)->AsNumber(), after);
    // Stops the test here if the box was never given a type, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(fresh.Page("getbox").set_types.empty());
    EXPECT_EQ(fresh.Page("getbox").set_types.back(),
              (std::pair<Value, Value>{c.box_kind, c.amount}));
    EXPECT_EQ(fresh.OpenNames(Layer::kDialog), std::vector<std::string>{"getbox"});
    EXPECT_EQ(fresh.audio.played.back().first, "audio/chip.ogg");
  }
}

// Only "crystal" pays crystals. "gold" and a kind with no meaning of its own, "coupon", both pay
// coins, so an unknown kind still gives the player something.
TEST_F(EntryPoints, GiftCodesPayCrystalsOnlyForTheCrystalKind) {
  struct Case {
    const char* kind;
    double coins, crystals;
  };
  // The cases share one host, so saves add up to 1, 2 and 3, and balances and sounds are compared
  // with snapshots taken just before each call.
  int saves = 0;
  for (const Case& c : {Case{"crystal", 0, 7}, Case{"gold", 7, 0}, Case{"coupon", 7, 0}}) {
    SCOPED_TRACE(c.kind);
    const double cash = game.currency.m_cash;
    const double crystal = game.currency.m_crystal;
    const std::size_t sounds = host.audio.played.size();
    game.OnGiftCode(c.kind, 7);
    EXPECT_EQ(game.currency.m_cash, cash + c.coins);
    EXPECT_EQ(game.currency.m_crystal, crystal + c.crystals);
    EXPECT_EQ(host.storage.saves, ++saves);
    EXPECT_TRUE(DialogOpen("getbox"));
    // Only the reward box's sound: the gift code's own sound is not in the sound list.
    EXPECT_EQ(host.audio.played.size(), sounds + 1);
  }
}

// The free video pays 40 coins, and level 6 adds a bonus of 0.4, so 40 x 1.4 = 56. The points stay
// at 638 in both cases; bactive_vip alone decides whether the bonus is paid.
TEST_F(EntryPoints, FreeVideoPaysTheVipBonusOnlyWhileVipIsActive) {
  struct Case {
    bool active;
    double paid;
  };
  for (const Case& c : {Case{false, 40}, Case{true, 56}}) {
    SCOPED_TRACE(c.active ? "active" : "lapsed");
    test::TestHost fresh;
    fresh.Start();
    Game& g = fresh.game;
    g.record_userdata.data.userinfo.vipexp = kVipSixPoints;
    g.record_userdata.data.bactive_vip = c.active;
    const double cash = g.currency.m_cash;
    // The console command carries no kind of its own. It acts on g_video, which holds "free" after
    // Start, and this check keeps the test from silently exercising another kind.
    ASSERT_EQ(g.g_video, "free");
    g.OnConsole("video", {});
    EXPECT_DOUBLE_EQ(g.currency.m_cash, cash + c.paid);
    ASSERT_FALSE(fresh.analytics.events.empty());
    EXPECT_EQ(fresh.analytics.events.back().first, "free_coin");
    // The event carries 56 in both cases, so a lapsed player is paid 40 while 56 is reported.
    EXPECT_DOUBLE_EQ(platform::AsNumber(fresh.analytics.events.back().second), 56);
    EXPECT_TRUE(fresh.Page("getbox").activations > 0);
    // Unlike the "gold" and "crystal" commands, this payment changes the balance without writing
    // the record.
    EXPECT_EQ(fresh.storage.saves, 0);
  }
}

// For these kinds the game pays nothing itself but calls one method on one page. Only "lv_up_more"
// also saves, so the expected save count is part of each case.
TEST_F(EntryPoints, OtherVideoKindsHandTheGrantToTheirPage) {
  struct Case {
    const char* kind;
    const char* page;
    const char* call;
    int saves;
  };
  const Case cases[] = {
      {"spin", "minigames", "StartSpin1", 0},
      {"lv_up_more", "lvupbox", "Video", 1},
      {"fixcue", "cueupdate", "Video", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test::TestHost fresh;
    fresh.Start();
    fresh.game.g_video = c.kind;
    fresh.game.OnConsole("video", {});
    EXPECT_EQ(fresh.Page(c.page).calls, std::vector<std::string>{c.call});
    EXPECT_EQ(fresh.storage.saves, c.saves);
  }

  // A kind that matches nothing must fall through without effect: no coins, no save and no page
  // called or opened.
  game.g_video = "bonus";
  const double cash = game.currency.m_cash;
  game.OnConsole("video", {});
  EXPECT_EQ(game.currency.m_cash, cash);
  EXPECT_EQ(host.storage.saves, 0);
  for (const char* page : {"minigames", "lvupbox", "cueupdate", "getbox"}) {
    EXPECT_TRUE(host.Page(page).calls.empty()) << page;
    EXPECT_EQ(host.Page(page).activations, 0) << page;
  }
}

// Command names are matched exactly, including case: "gold" pays in the test above, while "Gold"
// and an empty name do nothing.
TEST_F(EntryPoints, ExitCommandsAndUnknownCommands) {
  EXPECT_TRUE(game.channel.m_bExitPage);
  game.OnConsole("HideExit", {});
  EXPECT_FALSE(game.channel.m_bExitPage);

  game.OnConsole("open_exitpage", {});
  EXPECT_EQ(host.OpenNames(Layer::kDialog), std::vector<std::string>{"exit"});
  // The exit page opens without being given a type, unlike the reward box.
  EXPECT_TRUE(host.Page("exit").set_types.empty());

  const double cash = game.currency.m_cash;
  game.OnConsole("Gold", 100.0);
  game.OnConsole("", 1.0);
  EXPECT_EQ(game.currency.m_cash, cash);
  EXPECT_EQ(host.storage.saves, 0);
  // The exit dialog is still open from the step above, so a list holding just that name shows that
  // the ignored commands opened nothing more.
  EXPECT_EQ(host.OpenNames(Layer::kDialog), std::vector<std::string>{"exit"});
}

// The profile is a separate value built from the stored one. The name and the info text are
// replaced, and the cue is replaced only while a rented one is set.
TEST_F(EntryPoints, OwnProfileCarriesTheIdentityAndTheRentedCue) {
  // A reference to the live record, so the checks at the end see whatever GetUserInfo might have
  // written into it.
  UserInfo& stored = game.record_userdata.data.userinfo;
  stored.name = "typed name";
  stored.info = "CN_0_0";
  stored.vipexp = kVipSixPoints;
  stored.champion = 3;
  ASSERT_EQ(stored.cue, "cue_1");

  UserInfo own = game.GetUserInfo();
  EXPECT_EQ(own.name, "Ada");
  // The info text ends with the VIP points, 638, and the champion value, 3, set above. The stored
  // "CN_0_0" does not come through.
  EXPECT_EQ(own.info, "GB_638_3");
  EXPECT_EQ(own.cue, "cue_1");

  game.record_userdata.data.trial_curcue = "cue_7";
  own = game.GetUserInfo();
  EXPECT_EQ(own.cue, "cue_7");
  // The rented cue and the identity appear only in the returned copy; the owned cue and the typed
  // name stay as they were.
  EXPECT_EQ(stored.cue, "cue_1");
  EXPECT_EQ(stored.name, "typed name");
  EXPECT_EQ(stored.info, "CN_0_0");
}

// Absent and false both mean "no value", but the number 0 is a real value and must be sent. A
// plain truth test on the value would lose it.
TEST_F(EntryPoints, EventNoticeSendsAValueUnlessAbsentOrFalse) {
  struct Case {
    Value value;
    bool sends_value;
    const char* log;
  };
  const Case cases[] = {
      {Value{}, false, "Send Notice:evt"},
      {Value{false}, false, "Send Notice:evt"},
      {Value{0.0}, true, "Send Notice:evt  p:0"},
      {Value{12.5}, true, "Send Notice:evt  p:12.5"},
      {Value{true}, true, "Send Notice:evt  p:true"},
      {Value{std::string("cue_7")}, true, "Send Notice:evt  p:cue_7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    // The cases share the host, so its records are emptied first and the checks can demand exactly
    // one event and one log line.
    host.analytics.events.clear();
    host.log.lines.clear();
    game.EventNotice("evt", c.value);
    ASSERT_EQ(host.analytics.events.size(), 1U);
    EXPECT_EQ(host.analytics.events[0].first, "evt");
    EXPECT_EQ(host.analytics.events[0].second, c.sends_value ? c.value : Value{});
    EXPECT_EQ(host.log.lines, std::vector<std::string>{c.log});
  }
}

TEST_F(EntryPoints, PopGiftShowsTheFirstPackOnOfferAlone) {
  RecordUserdata& record = game.record_userdata;
  const int packs = static_cast<int>(PriceRow(game.channel.m_iap_index).car_pack.size());
  // Works out the expected pack from the record itself, trying places from 1 upwards; 0 means that
  // none is on offer. It captures the record by reference, so a later call sees packs used up in
  // between.
  const auto first_on_offer = [&]() {
    for (int place = 1; place <= packs; ++place) {
      if (record.GiftPackCanPop(place)) return place;
    }
    return 0;
  };
  test::RecordingPage& shop = host.Page("giftshop");

  ASSERT_EQ(first_on_offer(), 1);
  // With 0 the shop must never open. A single refusal could be the luck of a draw, so the call is
  // repeated fifty times.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(game.PopGift(0));
  EXPECT_EQ(shop.activations, 0);

  EXPECT_TRUE(game.PopGift(1));
  EXPECT_EQ(shop.calls, std::vector<std::string>{"SetSingleData 1"});
  EXPECT_EQ(shop.set_types.back(), (std::pair<Value, Value>{2.0, Value{}}));
  EXPECT_TRUE(DialogOpen("giftshop"));

  // Once the first pack is used up, a later place is shown and the ones before it are passed over.
  record.AddLimitPackCount("pack1");
  const int next = first_on_offer();
  // Also fails when next is 0, so the steps below can rely on a pack still being on offer.
  ASSERT_GT(next, 1);
  EXPECT_TRUE(game.PopGift(1));
  EXPECT_EQ(shop.calls.back(), "SetSingleData " + std::to_string(next));

  // Asking for a place directly does not get around the offer: the used-up first pack is refused,
  // the next one is shown.
  EXPECT_FALSE(game.PopGiftByIndex(1));
  EXPECT_TRUE(game.PopGiftByIndex(next));

  // No pack clock yet: nothing is on offer and nothing opens.
  record.data.gift_save_time = {};
  // The shop is still open from the calls above and would make the final DialogOpen check fail
  // whatever PopGift did.
  game.ui.CloseAll();
  const int shown = shop.activations;
  EXPECT_FALSE(game.PopGift(1));
  EXPECT_FALSE(game.PopGiftByIndex(next));
  EXPECT_EQ(shop.activations, shown);
  EXPECT_FALSE(DialogOpen("giftshop"));
}

TEST_F(EntryPoints, SaveLogsAroundTheWriteAndReportsAFailure) {
  host.log.lines.clear();
  EXPECT_TRUE(game.Save());
  // With at least two lines, front and back are different entries, so the start and end messages
  // cannot be the same line.
  ASSERT_GE(host.log.lines.size(), 2U);
  EXPECT_EQ(host.log.lines.front(), "save file start.");
  EXPECT_EQ(host.log.lines.back(), "save file end.");

  // A failed write shows in the return value only; the closing log line is written either way.
  host.storage.fail_saves = true;
  EXPECT_FALSE(game.Save());
  EXPECT_EQ(host.log.lines.back(), "save file end.");
}

// The numbers are built from decimal places: year x 10000 + month x 100 + day, then x 100 + hour.
// March 4 of year 7 gives 70304, so month and day keep their zeros while the year is not padded.
// The hour form passes the 32-bit signed range from the year 2148 on, hence the wide type.
TEST_F(EntryPoints, CalendarNumbersKeepTwoDigitsForMonthDayAndHour) {
  struct Case {
    platform::TimeRecord time;
    long long day, hour;
  };
  const Case cases[] = {
      {{2024, 12, 5, 9, 30, 0}, 20241205, 2024120509},
      {{2025, 1, 31, 23, 0, 0}, 20250131, 2025013123},
      {{7, 3, 4, 0, 0, 0}, 70304, 7030400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeToNumberDay(c.time), c.day);
    EXPECT_EQ(TimeToNumberHour(c.time), c.hour);
  }
}

}  // namespace
}  // namespace game
