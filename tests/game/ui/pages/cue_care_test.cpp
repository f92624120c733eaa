// The cue care dialog on the real host and game with the virtual clock, driven by real touches and
// the device's own video sheet: the repair price and the battery, the upgrade's checks, payment and
// VIP prices, the video repair, equipping, the development keys and the top bar it borrows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/pages/shop_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The wood that cue_1 needs for its upgrades: 1 at level 0, 3 at level 1 and 15 at level 4 in
// these tests.
constexpr const char* kWood = "item_upgrade_1";

// The game as the player's program starts it, on the mode hub, which holds the top bar.
struct Care : test::DriverChecks {
  // The channel decides whether the development keys work, so the last test passes its own. The
  // base class gets references to members not yet built and can only store them here.
  explicit Care(const std::string& channel = "desktop")
      : DriverChecks(driver, host), options(test::DrivenOptions("cue-care-test", 4, channel)) {
    game.Init();
    game.OnLoaded();
    // Whatever the start of the game opened is closed, dialogs before windows, so that the hub is
    // the only page left and the lists of pages can be compared whole.
    for (const platform::Layer layer : {platform::Layer::kDialog, platform::Layer::kWindow}) {
      for (platform::Page* page : host.Ui().OpenPages(layer)) host.Ui().Close(*page);
    }
    Run("open gamemodel");
    Run("until gamemodel 2");
  }
  ~Care() { std::filesystem::remove_all(options.data_folder); }

  // Opens the dialog as the shop does, with the cue's name.
  void Open(const std::string& cue = "cue_1") {
    // Tests also call this while the dialog is already up, to have it drawn again after they
    // changed the record.
    Run("open cueupdate " + cue);
    Run("until cueupdate 2");
  }
  json Get(const std::string& control) { return Do("get " + control); }
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  bool Enabled(const std::string& control) { return Get(control)["enabled"]; }
  std::string Animation(const std::string& control) {
    // Takes the bare name of a control, without the page in front as the other helpers want it,
    // and asks the control itself for its running animation.
    return std::string(host.Ui().GetPage("cueupdate")->Root().FindChild(control)->Animation());
  }
  // How far a bar's fill stands into its track, from 0 to 1.
  double Fill(const std::string& fill, const std::string& track) {
    const json f = Get(fill)["rect"];
    const json t = Get(track)["rect"];
    const double width = t[2].get<double>();
    // The fill is as wide as its track and slides in from the left, so its right edge marks the
    // value. With a track at 100 that is 200 wide and a fill at 20, this gives (20 + 200 - 100) /
    // 200 = 0.6.
    return (f[0].get<double>() + width - t[0].get<double>()) / width;
  }
  RecordUserdata& record() { return game.record_userdata; }
  // Hands out the record's own entry and not a copy, so tests set energy and experience through
  // it. An open dialog shows the change only once it is drawn again.
  CueState& Cue(const std::string& name = "cue_1") { return record().CheckCueData(name); }
  double Cash() { return game.currency.m_cash; }
  double Crystals() { return game.currency.m_crystal; }
  double Woods() { return record().GetItemCount(kWood); }
  // The record can only add, so the difference is added, and it is negative when woods are taken
  // away: going from 1 to 0 adds -1.
  void SetWoods(double count) { record().AddItemCount(kWood, count - Woods()); }
  // After a shortfall: the shop on the tab of the missing money, with the hint and without the
  // coin pack offer, stands above this dialog; closing it comes back to the dialog, which still
  // holds the top bar and takes taps.
  void ExpectShopOverTheDialog(int tab) {
    // The tab is 2 when coins are missing and 3 when crystals are.
    EXPECT_EQ(Windows(), Strings{"gamemodel"});
    EXPECT_EQ(Dialogs(), (Strings{"cueupdate", "iapshop"}));
    EXPECT_TRUE(Visible("iapshop/no_cash_tip"));
    // The pointer form of the cast gives null for another script, which the next line turns into a
    // failed check before the pointer is used.
    const auto* shop = dynamic_cast<const ShopPage*>(&host.Ui().GetPage("iapshop")->Script());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_type, tab);
    // One back key must close the shop alone and leave the dialog below it open.
    Run("key 27");
    EXPECT_EQ(Dialogs(), Strings{"cueupdate"});
    EXPECT_TRUE(Visible("cueupdate/btn_cash"));
    EXPECT_FALSE(Visible("cueupdate/down_bar"));
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 4};
};

TEST(CueCare, RepairPriceAndBatteryFollowTheEnergyLeft) {
  struct Case {
    double energy;
    const char* price;  // nullptr: no repair offered
    const char* battery;
    const char* animation;
  };
  // The price is the missing energy rounded up to the next ten, and a repair is offered from 160
  // downwards. At 159 there are 41 missing, which costs 50; at 161 there is no offer. The battery
  // changes its picture below 60 and flashes below 40, so each limit is tried on both sides.
  const Case cases[] = {
      {200, nullptr, "gan_line1", "ani_none"}, {161, nullptr, "gan_line1", "ani_none"},
      {160, "40", "gan_line1", "ani_none"},    {159, "50", "gan_line1", "ani_none"},
      {100, "100", "gan_line1", "ani_none"},   {60, "140", "gan_line1", "ani_none"},
      {59, "150", "gan_line11", "ani_none"},   {40, "160", "gan_line11", "ani_none"},
      {39, "170", "gan_line11", "ani_flash"},  {0, "200", "gan_line11", "ani_flash"},
  };
  Care c;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.energy);
    c.Cue().energy = k.energy;
    // The dialog reads the energy when it opens, so it is opened again for each case.
    c.Open();
    EXPECT_EQ(c.Visible("cueupdate/btn_fix"), k.price != nullptr);
    if (k.price != nullptr) {
      EXPECT_EQ(c.Text("cueupdate/dt_cueupgrade_price_repair"), k.price);
    }
    // The mark for a broken cue belongs to 0 alone. The flashing battery comes earlier, at 39.
    EXPECT_EQ(c.Visible("cueupdate/st_cueupdate_broken"), k.energy == 0);
    EXPECT_EQ(c.Symbol("cueupdate/icon_cueupdate_battery"), k.battery);
    EXPECT_EQ(c.Animation("ani_battery"), k.animation);
    // The bar is measured on the screen, where positions may be rounded, hence the tolerance of
    // one hundredth.
    EXPECT_NEAR(c.Fill("cueupdate/ani_cueupdate_battery", "cueupdate/track_cueupdate_battery"),
                k.energy / 200, 0.01);
    EXPECT_TRUE(c.Visible("cueupdate/btn_video_fixcue")) << "offered at any energy";
  }
}

TEST(CueCare, RepairForCoinsPaysOnceAndAShortfallOpensTheShopAboveTheDialog) {
  Care c;
  // 41 energy is missing, so the repair costs 50 of the 500 coins that a new player has.
  c.Cue().energy = 159;
  c.Open();
  c.Run("tap cueupdate/btn_fix");
  EXPECT_EQ(c.Cash(), 450);
  EXPECT_EQ(*c.Cue().energy, 200);
  EXPECT_FALSE(c.Visible("cueupdate/btn_fix"));
  EXPECT_FALSE(c.driver.Run("tap cueupdate/btn_fix")["ok"]) << "nothing left to repair";
  EXPECT_EQ(c.Cash(), 450);

  // A repair from 0 costs 200, so this is one coin short.
  c.game.currency.m_cash = 199;
  c.Cue().energy = 0;
  c.Open();
  c.Run("tap cueupdate/btn_fix");
  EXPECT_EQ(c.Cash(), 199);
  EXPECT_EQ(*c.Cue().energy, 0);
  c.ExpectShopOverTheDialog(2);

  // Coins bought meanwhile pay the same repair here.
  c.game.currency.m_cash = 200;
  // The dialog is not opened again: the repair button still works after the visit to the shop and
  // pays from the new balance.
  c.Run("tap cueupdate/btn_fix");
  EXPECT_EQ(c.Cash(), 0);
  EXPECT_EQ(*c.Cue().energy, 200);
}

TEST(CueCare, UpgradeStopsAtTheFirstLackAndTakesNothing) {
  Care c;
  // Each round of this test lacks a single thing by one unit: experience 4 of 5, wood 0 of 1,
  // coins 199 of 200, crystals 9 of 10. The other needs are met, so the warning or the shop tab
  // can only come from the one that is missing.
  c.Cue().exp = 4;
  c.SetWoods(1);
  c.Open();
  EXPECT_EQ(c.Text("cueupdate/dt_cueupdate_exp"), "Experience:4/5");
  EXPECT_EQ(c.Text("cueupdate/dt_cueupgrade_item_count"), "1/1");
  EXPECT_FALSE(c.Visible("cueupdate/dt_upgrade_warning"));
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_TRUE(c.Visible("cueupdate/dt_upgrade_warning"));
  EXPECT_EQ(c.Symbol("cueupdate/dt_upgrade_warning"), "upgrade_lack_exp");

  c.Cue().exp = 5;
  c.SetWoods(0);
  c.Open();
  // With enough experience the numbers give way to a picture that says so.
  EXPECT_EQ(c.Symbol("cueupdate/dt_cueupdate_exp"), "upgrade_exp_max");
  EXPECT_EQ(c.Text("cueupdate/dt_cueupgrade_item_count"), "0/1");
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_EQ(c.Symbol("cueupdate/dt_upgrade_warning"), "upgrade_lack_item");
  // Every part of the price is checked after the refusal, since an upgrade that took the coins
  // before it looked at the wood would otherwise go unnoticed.
  EXPECT_EQ(c.Cash(), 500);
  EXPECT_EQ(c.Woods(), 0);
  EXPECT_EQ(c.Cue().exp, 5);
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 0);

  // Too few coins, then too few crystals: the shop opens on their tab above this dialog.
  c.SetWoods(1);
  c.game.currency.m_cash = 199;
  c.Open();
  c.Run("tap cueupdate/btn_upgrade");
  c.ExpectShopOverTheDialog(2);
  EXPECT_EQ(c.Cash(), 199);
  EXPECT_EQ(c.Woods(), 1);
  EXPECT_EQ(c.Cue().exp, 5);
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 0);

  // The step from level 4 to 5 is paid in crystals and not in coins, and its list price is 10.
  c.record().SetCueLevel("cue_1", 4);
  c.Cue().exp = 30;
  c.SetWoods(15);
  c.game.currency.m_crystal = 9;
  c.Open();
  c.Run("tap cueupdate/btn_upgrade");
  c.ExpectShopOverTheDialog(3);
  EXPECT_EQ(c.Crystals(), 9);
  EXPECT_EQ(c.Woods(), 15);
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 4);
}

TEST(CueCare, AnUpgradeSpendsExactlyWhatItNeedsAndLightsTheNewStar) {
  Care c;
  // Exactly what the first step needs, so experience and wood must both end at 0, and 500 coins
  // less the price of 200 leave 300.
  c.Cue().exp = 5;
  c.SetWoods(1);
  c.Open();
  EXPECT_FALSE(c.Visible("cueupdate/ani_cueupgrade_star_1"));
  EXPECT_EQ(c.Symbol("cueupdate/panel_upgrade_price"), "bar_gold");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price"), "200");
  c.Run("tap cueupdate/btn_upgrade");

  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 1);
  EXPECT_EQ(c.Cue().exp, 0);
  EXPECT_EQ(c.Woods(), 0);
  EXPECT_EQ(c.Cash(), 300);
  EXPECT_EQ(c.record().GetDailyTaskCount("daily_task_upgrade"), 1);
  EXPECT_TRUE(c.Visible("cueupdate/ani_cueupgrade_star_1"));
  // The star just earned plays its animation.
  EXPECT_EQ(c.Animation("ani_cueupgrade_star_1"), "ani_star");
  EXPECT_FALSE(c.Visible("cueupdate/ani_cueupgrade_star_2"));
  // The open dialog already shows the needs of the next step: 10 experience, 3 woods and 500
  // coins.
  EXPECT_EQ(c.Text("cueupdate/dt_cueupdate_exp"), "Experience:0/10");
  EXPECT_EQ(c.Text("cueupdate/dt_cueupgrade_item_count"), "0/3");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price"), "500");
  EXPECT_EQ(c.Dialogs(), Strings{"cueupdate"});

  // The stars stay lit on the next opening, and the top level offers no upgrade.
  c.record().SetCueLevel("cue_1", 5);
  c.Open();
  for (int star = 1; star <= 5; ++star) {
    EXPECT_TRUE(c.Visible("cueupdate/ani_cueupgrade_star_" + std::to_string(star))) << star;
  }
  // At level 5 the whole upgrade panel is replaced by the note for the top level, so there is no
  // button left to tap.
  EXPECT_FALSE(c.Visible("cueupdate/panel_upgrade"));
  EXPECT_TRUE(c.Visible("cueupdate/st_cueupdate_max"));
  EXPECT_FALSE(c.driver.Run("tap cueupdate/btn_upgrade")["ok"]);
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 5);
  EXPECT_EQ(c.Cash(), 300);
}

TEST(CueCare, ActiveVipDiscountsTheUpgradeAndShowsBothPrices) {
  Care c;
  c.record().data.userinfo.vipexp = 638;  // level 6: 30 % off
  c.record().data.bactive_vip = true;
  c.record().SetCueLevel("cue_1", 3);
  c.Cue().exp = 20;
  c.SetWoods(10);
  // Exactly the reduced price: 5000 less 30 % is 3500. Charging the list price would fail as a
  // shortfall.
  c.game.currency.m_cash = 3500;
  c.Open();
  EXPECT_FALSE(c.Visible("cueupdate/dt_upgrade_price"));
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price_old"), "5000");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price_new"), "3500");
  EXPECT_EQ(c.Symbol("cueupdate/icon_upgrade_vip"), "vip_lv6");
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 4);
  EXPECT_EQ(c.Cash(), 0);

  // The next step costs crystals, so the open dialog changes the price bar as well. The discount
  // applies there too, and 10 becomes 7.
  EXPECT_EQ(c.Symbol("cueupdate/panel_upgrade_price"), "bar_dia");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price_old"), "10");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price_new"), "7");
  c.Cue().exp = 30;
  c.SetWoods(15);
  // Again just enough for the reduced price and too little for the list price of 10.
  c.game.currency.m_crystal = 7;
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 5);
  EXPECT_EQ(c.Crystals(), 0);
  EXPECT_EQ(c.Woods(), 0);

  // VIP level 1 takes 5 %: 9.5 crystals round up to the list price, shown alone.
  c.record().data.userinfo.vipexp = 6;
  c.record().SetCueLevel("cue_1", 4);
  c.Open();
  EXPECT_TRUE(c.Visible("cueupdate/dt_upgrade_price"));
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_price"), "10");
  EXPECT_FALSE(c.Visible("cueupdate/dt_upgrade_price_old"));
  EXPECT_FALSE(c.Visible("cueupdate/dt_upgrade_price_new"));
  EXPECT_FALSE(c.Visible("cueupdate/icon_upgrade_vip"));
}

TEST(CueCare, AVideoWatchedToItsEndRepairsAndADeclinedOneGivesNothing) {
  Care c;
  c.Cue().energy = 0;
  c.Open();
  c.Run("tap cueupdate/btn_video_fixcue");
  // The game notes what the video is for, so that its end can pay the right reward.
  EXPECT_EQ(c.game.g_video, kVideoFixCue);
  c.Run("wait 1");
  c.Run("decline");
  // Longer than a whole video takes in the second half of this test, so a reward that still came
  // after the decline would be seen.
  c.Run("wait 6");
  EXPECT_EQ(*c.Cue().energy, 0);
  EXPECT_TRUE(c.Visible("cueupdate/st_cueupdate_broken"));

  c.Run("tap cueupdate/btn_video_fixcue");
  // The repair has to come between 4 and 6 seconds after the tap, which ties it to the end of the
  // video and not to its start.
  c.Run("wait 4");
  EXPECT_EQ(*c.Cue().energy, 0) << "the video has not run out yet";
  c.Run("wait 2");
  EXPECT_EQ(*c.Cue().energy, 200);
  EXPECT_FALSE(c.Visible("cueupdate/st_cueupdate_broken"));
  EXPECT_FALSE(c.Visible("cueupdate/btn_fix"));
  // The video is the whole price, so the coins a new player has are untouched.
  EXPECT_EQ(c.Cash(), 500);
  EXPECT_EQ(c.Problems(), Strings{});
}

TEST(CueCare, EquippingLeavesTheRentedCueInUseAndHappensOnce) {
  Care c;
  c.record().UnlockCue("cue_2");
  c.record().Trial("cue_3", 1);
  // The rented cue is the one in play, while the player's own choice is kept separately in
  // userinfo.cue. Equipping changes only the latter.
  c.record().data.trial_curcue = "cue_3";
  c.Open("cue_2");
  EXPECT_EQ(c.Symbol("cueupdate/dt_upgrade_use_state"), "text_have");
  EXPECT_TRUE(c.Enabled("cueupdate/btn_upgrade_use"));
  c.Run("tap cueupdate/btn_upgrade_use");
  EXPECT_EQ(c.record().data.userinfo.cue, "cue_2");
  EXPECT_EQ(c.record().data.trial_curcue.value_or(""), "cue_3");
  EXPECT_EQ(c.Symbol("cueupdate/dt_upgrade_use_state"), "text_curuse");
  EXPECT_FALSE(c.Enabled("cueupdate/btn_upgrade_use"));
  // The button is disabled once the cue is chosen, so a second tap is refused by the driver.
  EXPECT_FALSE(c.driver.Run("tap cueupdate/btn_upgrade_use")["ok"]);

  c.Open("cue_1");
  // The first cue is owned but no longer chosen: only one cue at a time carries the mark for being
  // in use.
  EXPECT_EQ(c.Symbol("cueupdate/dt_upgrade_use_state"), "text_have");
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_cuename"), "Maple Classic");
}

TEST(CueCare, TheGradeMarksAndTheStatsOfAWornOutCue) {
  Care c;
  c.Open("cue_1");
  // The lowest grade shows a single mark and hides the second; the high one below shows two of a
  // better kind.
  EXPECT_EQ(c.Symbol("cueupdate/icon_upgrade_cue_rank_1"), "lv_dot1");
  EXPECT_FALSE(c.Visible("cueupdate/icon_upgrade_cue_rank_2"));

  // Rank 5 wears down to 70 % of each stat.
  const CueRow& row = *FindCue("cue_87");
  c.record().UnlockCue("cue_87");
  c.Open("cue_87");
  EXPECT_EQ(c.Symbol("cueupdate/icon_upgrade_cue_rank_1"), "lv_dot4");
  EXPECT_EQ(c.Symbol("cueupdate/icon_upgrade_cue_rank_2"), "lv_dot4");
  EXPECT_TRUE(c.Visible("cueupdate/icon_upgrade_cue_rank_2"));
  // A cue that has just been unlocked already stands one fifth of the way from its lowest to its
  // highest force.
  const double force = row.force + (row.force_max - row.force) / 5;
  // The bar covers the range from 840000 to 2000000 and does not start at 0. A force of 1420000
  // lies in the middle and fills it to 0.5.
  const auto fill = [](double value) { return (value - 840000) / (2000000 - 840000); };
  EXPECT_NEAR(c.Fill("cueupdate/ani_upgrade_bar_1", "cueupdate/track_cueupdate_1"), fill(force),
              0.01);
  c.Cue("cue_87").energy = 0;
  c.Open("cue_87");
  // The wear applies to the force before it is placed on the bar. A force of 2000000 would drop to
  // 1400000 and fill about 0.48 of the bar, not 0.7.
  EXPECT_NEAR(c.Fill("cueupdate/ani_upgrade_bar_1", "cueupdate/track_cueupdate_1"),
              fill(force * 0.7), 0.01);
  // The price depends on the cue: the same empty battery costs 200 on cue_1.
  EXPECT_EQ(c.Text("cueupdate/dt_cueupgrade_price_repair"), "15000");
}

// The road of a player: the shop's own cues, the card of the worn-out cue, a repair and an
// upgrade, back to the shop; then an upgrade short of coins brings the shop forward on its coins,
// and closing it comes back to the cue.
TEST(CueCare, FromTheShopAWornOutCueIsRepairedAndUpgraded) {
  Care c;
  // Broken, but with experience and wood for the first step, so that only coins are spent: 200 for
  // the repair and 200 for the upgrade leave 100 of 500.
  c.Cue().energy = 0;
  c.Cue().exp = 5;
  c.SetWoods(1);
  c.Run("open iapshop 1");
  c.Run("tap iapshop/rbtn_cuetype4");
  c.Run("tap iapshop/win_clonecue#1");
  c.Run("until cueupdate 2");
  // The shop stays open beneath the dialog here, which sets this road apart from the tests that
  // start on the hub.
  EXPECT_EQ(c.Dialogs(), (Strings{"iapshop", "cueupdate"}));
  EXPECT_EQ(c.Text("cueupdate/dt_upgrade_cuename"), "Maple Classic");
  c.Run("tap cueupdate/btn_fix");
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_EQ(c.Cash(), 100);
  EXPECT_EQ(*c.Cue().energy, 200);
  EXPECT_EQ(c.record().GetCueLevel("cue_1"), 1);
  EXPECT_EQ(c.Woods(), 0);
  c.Run("key 27");
  EXPECT_EQ(c.Dialogs(), Strings{"iapshop"});

  c.Run("tap iapshop/win_clonecue#1");
  c.Run("until cueupdate 2");
  // Experience and wood are enough for the second step, but it costs 500 coins and only 100 are
  // left.
  c.Cue().exp = 10;
  c.SetWoods(3);
  c.Run("tap cueupdate/btn_upgrade");
  EXPECT_EQ(c.Cash(), 100);
  EXPECT_EQ(c.Woods(), 3);
  // The same two dialogs as before are expected in the opposite order. The shop that was already
  // open below comes to the front and is not opened a second time.
  c.ExpectShopOverTheDialog(2);
  // The shop was closed inside the check above, so one more back key leaves no dialog at all.
  c.Run("key 27");
  EXPECT_EQ(c.Dialogs(), Strings{});
  EXPECT_TRUE(c.Visible("gamemodel/down_bar")) << "the top bar is back on the hub, whole";
}

TEST(CueCare, TheDialogBorrowsTheTopBarWithoutItsShortcutsAndGivesItBack) {
  Care c;
  EXPECT_TRUE(c.Visible("gamemodel/down_bar"));
  c.Open();
  // The bar's own controls are now found under the dialog, but its lower strip with the shortcuts
  // is hidden.
  EXPECT_TRUE(c.Visible("cueupdate/btn_cash"));
  EXPECT_FALSE(c.Visible("cueupdate/down_bar"));
  c.Open();  // opened again while open: the bar still goes back to the hub
  c.Run("key 27");
  EXPECT_EQ(c.Dialogs(), Strings{});
  EXPECT_TRUE(c.Visible("gamemodel/btn_cash"));
  EXPECT_TRUE(c.Visible("gamemodel/down_bar"));

  c.Open();
  // The return button must give the bar back just as the back key did.
  c.Run("tap cueupdate/btn_return");
  EXPECT_EQ(c.Dialogs(), Strings{});
  EXPECT_TRUE(c.Visible("gamemodel/btn_cash"));
}

TEST(CueCare, DevelopmentKeysMakeTheCueReadyOrBrokenOnlyInTheTestChannel) {
  for (const std::string channel : {"test", "desktop"}) {
    SCOPED_TRACE(channel);
    // In the other channel the same keys must change nothing, so every expected value has two
    // forms.
    const bool test = channel == "test";
    Care c(channel);
    c.Open();
    c.Run("key 187");
    // The key fills up exactly what the first upgrade needs, 5 experience and 1 wood.
    EXPECT_EQ(c.Cue().exp, test ? 5 : 0);
    EXPECT_EQ(c.Woods(), test ? 1 : 0);
    // The second key empties the battery, and the open dialog shows the cue as broken without
    // being opened again.
    c.Run("key 189");
    EXPECT_EQ(*c.Cue().energy, test ? 0 : 200);
    EXPECT_EQ(c.Visible("cueupdate/st_cueupdate_broken"), test);
    EXPECT_EQ(c.Dialogs(), Strings{"cueupdate"}) << "every key is taken";
  }
}

}  // namespace
}  // namespace game
