// The login gift and the gift packs on the real host and game with the virtual clock, driven by
// real touches and the device's purchase sheet: seven days of play, each a start of its own on a
// later date, and the packs' windows found by moving the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/system/manual_clock.h"
#include "game/scripts/game.h"
#include "game/ui/pages/gift_shop.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

constexpr double kHour = 3600;  // seconds
// The channel of the first product row, and one on which the mode hub offers the login gift.
constexpr const char* kChannel = "android_ck";

// One start of the real host and game on a data folder that outlives it, as the player's program
// starts on the device; the first pages are closed again and the menus' own checks are done.
struct Start : test::DriverChecks {
  explicit Start(const apps::HostOptions& given) : DriverChecks(driver, host), options(given) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    // Today's tasks are under way, so the top bar has no new day to start.
    game.record_userdata.data.daily_task_time = game.host.clock.Now();
  }

  engine::ManualClock& Clock() { return dynamic_cast<engine::ManualClock&>(game.host.clock); }
  // Sets the wall clock to half a second past `seconds` after the gift clock started (before it,
  // for a negative count), as a player changing the device's time would.
  void AtGiftSeconds(double seconds) {
    Clock().Set(Record().gift_save_time);
    Clock().Advance(seconds + 0.5);
  }
  UserData& Record() { return game.record_userdata.data; }
  GiftShopPage& Shop() {
    return dynamic_cast<GiftShopPage&>(game.ui.GetPage("giftshop")->Script());
  }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  bool Enabled(const std::string& control) { return Get(control)["enabled"]; }
  bool IsOpen(const std::string& page) { return game.ui.IsOpen(page); }
  // The mode hub, as the menus open it; on this channel it offers the day's gift itself.
  void OpenHub() {
    game.ui.OpenWindow("gamemodel");
    Run("until gamemodel 2");
    driver.Run("until giftday 1");
  }
  // The gift packs through the top bar's gift button, on the hub with its own offer closed.
  void OpenPacksFromTopBar() {
    OpenHub();
    if (IsOpen("giftday")) Run("tap giftday/btn_close_login");
    Run("tap gamemodel/btn_giftshop_iapshop");
    driver.Run("until giftshop 1");
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 7};
};

// A data folder for a run of starts, removed at the end.
struct Device {
  Device() : options(test::DrivenOptions("gifts-test", 3, kChannel)) {}
  ~Device() { std::filesystem::remove_all(options.data_folder); }
  // The options of a start so many days after the first, at a time of that day.
  apps::HostOptions OnDay(int day, int hour = 10) const {
    apps::HostOptions later = options;
    later.virtual_now = platform::TimeRecord{2025, 3, 3 + day, hour, 0, 0};
    return later;
  }
  apps::HostOptions options;
};

TEST(LoginGift, SevenDaysOfPlayPaySixCoinGiftsAndTheCueThenTheOfferEnds) {
  Device device;
  const double gifts[] = {100, 200, 400, 800, 1300, 2000};
  double paid = 0;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Start start(device.OnDay(day));
    const double coins = start.game.currency.m_cash;
    EXPECT_DOUBLE_EQ(coins, 500 + paid) << "the gifts of the days before, kept";
    start.OpenHub();
    ASSERT_TRUE(start.IsOpen("giftday"));
    EXPECT_TRUE(start.Enabled("giftday/btn_getreward_login"));
    for (int i = 1; i <= 7; ++i) {
      EXPECT_EQ(start.Visible("giftday/ani_box" + std::to_string(i)), i == day) << i;
      EXPECT_EQ(start.Visible("giftday/ok_login" + std::to_string(i)), i < day) << i;
    }
    if (day < 7) {
      EXPECT_EQ(start.Text("giftday/st_login" + std::to_string(day)),
                std::to_string(static_cast<int>(gifts[day - 1])));
    }

    start.Run("tap giftday/btn_getreward_login");
    EXPECT_FALSE(start.driver.Run("tap giftday/btn_getreward_login")["ok"]) << "taken once";
    EXPECT_FALSE(start.Enabled("giftday/btn_getreward_login"));
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(start.Visible("giftday/ani_box" + std::to_string(i)));
    const LoginState& login = start.Record().login;
    EXPECT_EQ(login.step, day);
    EXPECT_FALSE(login.breward);
    EXPECT_EQ(login.checktime, start.game.host.clock.Now());
    if (day < 7) {
      paid += gifts[day - 1];
      EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins + gifts[day - 1]);
      EXPECT_EQ(start.Dialogs(), Strings{"giftday"}) << "coins without the gain popup";
    } else {
      EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins);
      EXPECT_TRUE(start.game.record_userdata.IsUnlockCue("cue_125"));
      EXPECT_EQ(start.Record().userinfo.cue, "cue_1") << "owned, not equipped";
      EXPECT_DOUBLE_EQ(start.game.record_userdata.GetDailyTaskCount("daily_task_buy_cue"), 1);
    }
    EXPECT_FALSE(start.game.record_userdata.IsCanLogin());
    start.Run("tap giftday/btn_close_login");
    EXPECT_FALSE(start.IsOpen("giftday"));

    // Another start on the same day finds today's gift taken.
    Start again(device.OnDay(day, 22));
    again.OpenHub();
    EXPECT_FALSE(again.IsOpen("giftday"));
    EXPECT_EQ(again.Record().login.step, day);
    EXPECT_DOUBLE_EQ(again.game.currency.m_cash, 500 + paid);
  }
  EXPECT_DOUBLE_EQ(paid, 100 + 200 + 400 + 800 + 1300 + 2000);

  Start after(device.OnDay(9));
  after.OpenHub();
  EXPECT_FALSE(after.IsOpen("giftday")) << "the login gift is over";
  EXPECT_FALSE(after.Record().login.breward);
  EXPECT_DOUBLE_EQ(after.game.currency.m_cash, 5300);
}

TEST(LoginGift, ACueOwnedBeforeTheSeventhDayEndsTheOffer) {
  Device device;
  {
    Start first(device.OnDay(1));
    first.game.record_userdata.UnlockCue("cue_125");
    first.game.Save();
    first.OpenHub();
    EXPECT_FALSE(first.IsOpen("giftday"));
  }
  Start later(device.OnDay(2));
  later.OpenHub();
  EXPECT_FALSE(later.IsOpen("giftday"));
  EXPECT_EQ(later.Record().login.step, 0);
}

TEST(GiftPacks, EachPackIsOfferedFromTheStartToTheEndOfItsWindowInEveryRound) {
  Device device;
  Start start(device.OnDay(1));
  struct Case {
    double seconds;
    bool pack1, pack2;
  };
  // Pack 1: hours 0 to 144 of 168. Pack 2: hours 24 to 72 of 120.
  const Case cases[] = {
      {0, true, false},
      {24 * kHour - 1, true, false},
      {24 * kHour, true, true},
      {72 * kHour, true, true},
      {72 * kHour + 1, true, false},
      {144 * kHour, true, true},  // pack 2's second round begins at hour 120 + 24
      {144 * kHour + 1, false, true},
      {168 * kHour - 1, false, true},
      {168 * kHour, true, true},
      {-1, false, false},          // a clock set back: hour 167 and hour 119 of their rounds
      {-24 * kHour, true, false},  // hour 144 of pack 1's round, 96 of pack 2's
  };
  for (const Case& c : cases) {
    start.AtGiftSeconds(c.seconds);
    const std::string label = std::to_string(c.seconds / kHour) + " h";
    EXPECT_EQ(start.game.record_userdata.GiftPackCanPop(1), c.pack1) << label;
    EXPECT_EQ(start.game.record_userdata.GiftPackCanPop(2), c.pack2) << label;
    start.game.ui.OpenDialog("giftshop");
    const std::vector<int>& offered = start.Shop().m_data;
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 1), c.pack1 ? 1 : 0) << label;
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 2), c.pack2 ? 1 : 0) << label;
    start.game.ui.Close("giftshop");
  }
}

TEST(GiftPacks, TheMoneyPackIsTakenOnceInsideItsWindowThroughThePurchaseSheet) {
  Device device;
  Start start(device.OnDay(1));
  start.OpenPacksFromTopBar();
  ASSERT_TRUE(start.IsOpen("giftshop"));
  EXPECT_EQ(start.Shop().m_data, (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(start.Symbol("giftshop/title"), "ad_super");
  EXPECT_TRUE(start.Visible("giftshop/packType2"));
  EXPECT_FALSE(start.Visible("giftshop/packType1"));
  const std::pair<const char*, const char*> shown[] = {
      {"jeton_count_old", "35000"}, {"jeton_count_pack", "70000"}, {"cash_count_old", "40"},
      {"cash_count_pack", "80"},    {"vipexp_old", "20"},          {"vipexp_now", "60"},
      {"dt_gift_vipexp", "+60"}};
  for (const auto& [control, text] : shown)
    EXPECT_EQ(start.Text(std::string("giftshop/") + control), text);
  EXPECT_EQ(start.Symbol("giftshop/gift_price"), "PRICE_CN_30");
  EXPECT_TRUE(start.Visible("giftshop/st_gift_limit"));

  // The countdown to the end of the window, and past it until the round ends.
  const std::pair<double, const char*> countdowns[] = {
      {144 * kHour - (2 * 24 * kHour + 3 * kHour + 4 * 60 + 5), " 2d 3h 4m 5s"},
      {144 * kHour - 59, " 0m 59s"},
      {144 * kHour + 10, " 0m 0s"},
  };
  for (const auto& [at, text] : countdowns) {
    start.AtGiftSeconds(at);
    start.Run("wait 0.02");
    EXPECT_EQ(start.Text("giftshop/dt_gift_time"), text);
  }
  start.AtGiftSeconds(kHour);
  start.Run("wait 0.02");

  const double coins = start.game.currency.m_cash, crystals = start.game.currency.m_crystal;
  const double vip = start.Record().userinfo.vipexp;
  start.Run("tap giftshop/btn_buy_gift");
  start.Run("decline");
  EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins) << "declined: nothing granted";
  EXPECT_DOUBLE_EQ(start.game.currency.m_crystal, crystals);
  EXPECT_TRUE(start.IsOpen("giftshop"));
  EXPECT_EQ(start.game.record_userdata.GetLimitPackCount("pack1"), 0);

  start.Run("tap giftshop/btn_buy_gift");
  start.driver.Run("tap giftshop/btn_buy_gift");  // the sheet is up: no second purchase
  start.Run("accept");
  EXPECT_FALSE(start.driver.Run("accept")["ok"]) << "one sheet only";
  EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins + 70000);
  EXPECT_DOUBLE_EQ(start.game.currency.m_crystal, crystals + 80);
  EXPECT_DOUBLE_EQ(start.Record().userinfo.vipexp, vip + 60);
  EXPECT_EQ(start.game.record_userdata.GetLimitPackCount("pack1"), 1);
  EXPECT_TRUE(start.IsOpen("giftshop")) << "browsing stays open";
  EXPECT_EQ(start.Shop().m_data, (std::vector<int>{3, 4, 5})) << "redrawn after the grant";
  EXPECT_EQ(start.Symbol("giftshop/title"), "adtext2");

  start.AtGiftSeconds(168 * kHour);
  EXPECT_FALSE(start.game.record_userdata.GiftPackCanPop(1)) << "the next round too";
}

TEST(GiftPacks, APoppedCuePackIsTakenInsideItsWindowAndMissedOutsideIt) {
  Device device;
  Start start(device.OnDay(1));
  start.AtGiftSeconds(24 * kHour - 1);
  EXPECT_FALSE(start.game.PopGiftByIndex(2)) << "pack 2 opens at hour 24";
  EXPECT_FALSE(start.IsOpen("giftshop"));

  start.AtGiftSeconds(24 * kHour);
  ASSERT_TRUE(start.game.PopGiftByIndex(2));
  start.Run("until giftshop 2");
  EXPECT_EQ(start.Symbol("giftshop/title"), "adtext1");
  EXPECT_FALSE(start.Visible("giftshop/btn_nextpack"));
  EXPECT_FALSE(start.Visible("giftshop/btn_lastpack"));
  EXPECT_TRUE(start.Visible("giftshop/winpacktype1"));
  EXPECT_EQ(start.Text("giftshop/jeton_count"), "8000");
  EXPECT_EQ(start.Text("giftshop/cash_count"), "10");
  EXPECT_EQ(start.Symbol("giftshop/cuename_gift"), "name_cue_26");
  EXPECT_FALSE(start.Visible("giftshop/st_gift_limit"));

  const double coins = start.game.currency.m_cash, crystals = start.game.currency.m_crystal;
  start.Run("tap giftshop/btn_buy_gift");
  EXPECT_FALSE(start.IsOpen("giftshop")) << "a single pack's page closes at the tap";
  start.Run("decline");
  EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins);
  EXPECT_FALSE(start.game.record_userdata.IsUnlockCue("cue_26"));

  ASSERT_TRUE(start.game.PopGiftByIndex(2));
  start.Run("until giftshop 2");
  start.Run("tap giftshop/btn_buy_gift");
  start.Run("accept");
  EXPECT_DOUBLE_EQ(start.game.currency.m_cash, coins + 8000);
  EXPECT_DOUBLE_EQ(start.game.currency.m_crystal, crystals + 10);
  EXPECT_TRUE(start.game.record_userdata.IsUnlockCue("cue_26"));
  EXPECT_EQ(start.Record().userinfo.cue, "cue_26");
  EXPECT_DOUBLE_EQ(start.game.record_userdata.GetDailyTaskCount("daily_task_buy_cue"), 1);
  EXPECT_FALSE(start.game.PopGiftByIndex(2)) << "the cue is owned";

  // An opening without a mode browses again, past the single pack shown before.
  start.game.ui.CloseAll();
  start.game.ui.OpenDialog("giftshop");
  EXPECT_EQ(start.Shop().m_type, GiftShopPage::kBrowse);
  EXPECT_TRUE(start.Visible("giftshop/btn_nextpack"));
}

TEST(GiftPacks, BrowsingWrapsAndTheListShrinksAsPacksAreTaken) {
  Device device;
  Start start(device.OnDay(1));
  start.OpenPacksFromTopBar();
  ASSERT_EQ(start.Shop().m_data, (std::vector<int>{1, 3, 4, 5}));
  start.Run("tap giftshop/btn_lastpack");
  EXPECT_EQ(start.Symbol("giftshop/title"), "adtext4") << "from the first to the last";
  EXPECT_EQ(start.Symbol("giftshop/cuename_gift"), "name_cue_86");
  start.Run("tap giftshop/btn_nextpack");
  EXPECT_EQ(start.Symbol("giftshop/title"), "ad_super") << "from the last to the first";
  start.Run("tap giftshop/btn_lastpack");

  // The last pack taken: the list loses it and the place comes back within the shorter list.
  start.Run("tap giftshop/btn_buy_gift");
  start.Run("accept");
  EXPECT_TRUE(start.game.record_userdata.IsUnlockCue("cue_86"));
  EXPECT_EQ(start.Shop().m_data, (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(start.Shop().m_index, 3);
  EXPECT_EQ(start.Symbol("giftshop/title"), "adtext3");
}

TEST(GiftPacks, BrowsingWithNoPackOnOfferClosesAtOnceEachTime) {
  Device device;
  Start start(device.OnDay(1));
  for (const char* cue : {"cue_47", "cue_65", "cue_86"}) start.game.record_userdata.UnlockCue(cue);
  start.game.record_userdata.AddLimitPackCount("pack1");
  for (int tap = 0; tap < 2; ++tap) {
    start.OpenPacksFromTopBar();
    EXPECT_FALSE(start.IsOpen("giftshop")) << tap;
    EXPECT_TRUE(start.Enabled("gamemodel/btn_giftshop_iapshop")) << tap;
  }
  EXPECT_EQ(start.Problems(), Strings{});
}

}  // namespace
}  // namespace game
