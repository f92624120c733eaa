// The profile with its achievements, the player card, the level-up dialog and the VIP pages, on the
// real host and game with the virtual clock, driven by real touches and the device's own sheets.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/match/server_records.h"
#include "game/ui/pages/profile_parts.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// `left_out` names page folders the game is built without.
apps::HostOptions OptionsFor(const std::string& channel,
                             const std::vector<std::string_view>& left_out) {
  apps::HostOptions options = test::DrivenOptions("profile-test", 9, channel);
  options.name = "Ana";
  // Whatever is written for the reduced game lies inside the data folder, so the destructor's
  // remove_all takes it away too.
  if (!left_out.empty()) test::LeaveOutPages(options, options.data_folder / "assets", left_out);
  return options;
}

// The game as the player's program starts it, with its first pages closed again.
struct Started : test::DriverChecks {
  // The base is constructed before the members, so DriverChecks may only bind the references to
  // driver and host here. The members then follow in the order of their declaration, whatever the
  // order of this list.
  explicit Started(const std::string& channel = "desktop",
                   const std::vector<std::string_view>& left_out = {})
      : DriverChecks(driver, host), options(OptionsFor(channel, left_out)) {
    game.Init();
    game.OnLoaded();
    // Both layers are emptied so that a test can compare Dialogs() with an exact list of the pages
    // it opened itself.
    for (const platform::Layer layer : {platform::Layer::kDialog, platform::Layer::kWindow}) {
      for (platform::Page* page : host.Ui().OpenPages(layer)) host.Ui().Close(*page);
    }
  }
  // The body runs before the members are destroyed, so the folder goes while the host and the game
  // still exist.
  ~Started() { std::filesystem::remove_all(options.data_folder); }

  // A control's answer; the control must be there.
  json Get(const std::string& control) { return Do("get " + control); }
  // The json value converts to a string here. A control without a text gives null, and the
  // conversion then throws instead of comparing as an empty string.
  std::string Text(const std::string& control) { return Get(control)["text"]; }
  std::string Symbol(const std::string& control) { return Get(control)["symbol"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  // Asks the driver directly because a missing control is a valid answer here; Get goes through Do
  // and needs the control to exist.
  bool Shown(const std::string& control) { return driver.Run("get " + control)["ok"]; }
  double Cash() { return game.currency.m_cash; }
  // How far a bar's fill stands into its track, from 0 to 1.
  double Fill(const std::string& fill, const std::string& track) {
    // The fill is taken to be as wide as its track and to slide in from the left, so only its x is
    // read. With a track at x 100 and 200 wide, a fill at x 0 gives (0 + 200 - 100) / 200 = 0.5.
    const json f = Get(fill)["rect"];
    const json t = Get(track)["rect"];
    const double width = t[2].get<double>();
    return (f[0].get<double>() + width - t[0].get<double>()) / width;
  }
  // The problems of the audit apart from pages of parts still to come.
  Strings Problems() {
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    // An entry "page x" is dropped only if the host has no page x; substr(5) cuts off the prefix
    // "page ". What remains is a real problem, so tests expect an empty list.
    std::erase_if(problems, [&](const std::string& p) {
      return p.starts_with("page ") && !host.Ui().HasPage(p.substr(5));
    });
    return problems;
  }
  // Returns a reference, so what a test writes lands in the record the running game reads.
  RecordUserdata& record() { return game.record_userdata; }

  // The order matters: host reads options, checked needs both, game runs on checked, and driver
  // needs host and game. Destruction goes the other way round, so no member outlives one it was
  // built from.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 5};
};

TEST(ProfileParts, WinPercentageIsAWholeNumberOfPercent) {
  // The rate is first written with two decimals as printf rounds: 1 in 8 is 0.12.
  struct Case {
    double wins, games;
    const char* shown;
  };
  // 2/3 becomes 0.67 and so 67%. No games at all must give 0% and not the result of a division by
  // zero. 0.125 is exact in binary, so its tie goes to the even digit, 0.12.
  for (const Case& c : {Case{2, 3, "67%"}, Case{1, 3, "33%"}, Case{0, 0, "0%"}, Case{5, 5, "100%"},
                        Case{1, 8, "12%"}}) {
    EXPECT_EQ(WinPercentText(c.wins, c.games), c.shown) << c.wins << "/" << c.games;
  }
}

TEST(ProfilePages, CollectingAnAchievementRaisesTheLevelAndAVideoDoublesTheCoinsOnce) {
  Started s;
  s.record().data.userinfo.exp = 900;  // level 4
  // The full step count makes the achievement ready to collect without playing any match. It is
  // the only one ready, which is why the third achievement stands in row 1 below.
  s.record().GetAchv("A_WIN_3").step = 100;
  s.Run("open userinfo");
  EXPECT_TRUE(s.Visible("userinfo/achv_nodice_userinfo"));
  s.Run("tap userinfo/rbtn_userinfo2");
  ASSERT_EQ(s.Symbol("userinfo/achv_name#1"), "A_WIN_3");
  EXPECT_EQ(s.Text("userinfo/achv_count#1"), "100/100");
  EXPECT_EQ(s.Text("userinfo/reward_count#1"), "exp:1000");

  // The reward takes the experience from 900 to 1900, across the starts of levels 5 and 6. Each
  // level pays 100, so the single dialog shows 200 and the 500 starting coins become 700.
  s.Run("tap userinfo/btn_getreward#1");
  EXPECT_EQ(s.Dialogs(), (Strings{"userinfo", "lvupbox", "getbox"}));
  EXPECT_EQ(s.Text("lvupbox/st_levelupreward"), "200") << "levels 5 and 6, one dialog";
  EXPECT_EQ(s.Text("lvupbox/st_uplv"), "6");
  EXPECT_EQ(s.Cash(), 700) << "paid by the rise itself";
  EXPECT_EQ(s.record().data.userinfo.exp, 1900);
  EXPECT_EQ(s.Symbol("userinfo/achv_state#1"), "jb_on");
  EXPECT_FALSE(s.Get("userinfo/btn_getreward#1")["enabled"]);
  EXPECT_FALSE(s.Visible("userinfo/achv_nodice_userinfo"));

  // The gain popup lies on top of the level-up dialog, so it has to go before the video button
  // below can be touched.
  s.Run("tap getbox/btn_close_get");
  s.Run("tap lvupbox/btn_video_more");
  // The doubling is paid when the video ends, not when it is asked for. The video is still running
  // after 4 seconds and over after 6, when the 200 of the rise is paid a second time.
  s.Run("wait 4");
  EXPECT_EQ(s.Cash(), 700) << "the video has not run out yet";
  s.Run("wait 2");
  EXPECT_EQ(s.Cash(), 900);
  EXPECT_FALSE(s.Visible("lvupbox/btn_video_more"));
  // Reports a finished video that no button asked for, which shows that the doubling was used up
  // by the first one.
  s.Run("console video");
  EXPECT_EQ(s.Cash(), 900) << "a second video that ends pays nothing";

  // The next rise offers the doubling anew, and pays it also when the dialog was closed while the
  // video played.
  s.game.ui.Close("getbox");
  // 1900 + 700 crosses only the start of level 7, so this rise is worth 100.
  s.record().AddUserInfoCount("exp", 700);  // 2600: level 7
  s.game.ui.Close("getbox");
  EXPECT_TRUE(s.Visible("lvupbox/btn_video_more"));
  s.Run("tap lvupbox/btn_video_more");
  s.game.ui.Close("lvupbox");
  s.Run("wait 6");
  // The rise pays 100 at once and the video the same 100 again, although the dialog that asked for
  // it was already closed: 900 becomes 1100.
  EXPECT_EQ(s.Cash(), 900 + 100 + 100);
  EXPECT_EQ(s.Problems(), Strings{});
}

TEST(ProfilePages, AchievementsReadyToCollectLeadTheListUntilItIsDrawnAgain) {
  Started s("test");  // the channel on which the host lets development keys through
  s.record().GetAchv("A_WIN_2").step = 10;
  s.record().GetAchv("A_WIN_5").step = 10000;
  // Three steps are short of the ten this achievement needs, so the 10/10 checked below can only
  // come from the old flag.
  s.record().GetAchv("A_CLEAR_2").step = 3;
  s.record().data.userinfo.archv[6] = true;  // achievement 7, collected in an old build
  // The argument 2 opens the profile directly on the achievements, the view that a tap on
  // rbtn_userinfo2 reaches.
  s.Run("open userinfo 2");

  // Only the two ready ones move to the front, the one with the higher index first. The others
  // follow in index order, the collected seventh included.
  const Strings first_seven = {"A_WIN_5", "A_WIN_2",   "A_WIN_1",  "A_WIN_3",
                               "A_WIN_4", "A_CLEAR_1", "A_CLEAR_2"};
  for (std::size_t i = 0; i < first_seven.size(); ++i) {
    EXPECT_EQ(s.Symbol("userinfo/achv_name#" + std::to_string(i + 1)), first_seven[i]) << i;
  }
  EXPECT_EQ(s.Text("userinfo/achv_count#7"), "10/10") << "the old flag fills the steps";
  EXPECT_EQ(s.Symbol("userinfo/achv_state#7"), "jb_on");
  // The three buttons stand for the three states: row 7 is already collected, row 1 is ready, and
  // row 3 has not reached its goal.
  EXPECT_FALSE(s.Get("userinfo/btn_getreward#7")["enabled"]);
  EXPECT_TRUE(s.Get("userinfo/btn_getreward#1")["enabled"]);
  EXPECT_FALSE(s.Get("userinfo/btn_getreward#3")["enabled"]);

  // Collecting changes the state of the row but does not sort the list again, so the rows do not
  // jump under the finger.
  s.Run("tap userinfo/btn_getreward#1");
  s.game.ui.Close("getbox");
  s.game.ui.Close("lvupbox");
  EXPECT_EQ(s.Symbol("userinfo/achv_name#1"), "A_WIN_5") << "the row keeps its place";
  EXPECT_EQ(s.Symbol("userinfo/achv_state#1"), "jb_on");

  // Going to the other tab and back draws the list again, and now A_WIN_2 is the only one ready.
  // A_WIN_5 falls back to fifth place behind A_WIN_1, A_WIN_3 and A_WIN_4.
  s.Run("tap userinfo/rbtn_userinfo1");
  s.Run("tap userinfo/rbtn_userinfo2");
  EXPECT_EQ(s.Symbol("userinfo/achv_name#1"), "A_WIN_2");
  EXPECT_EQ(s.Symbol("userinfo/achv_name#2"), "A_WIN_1");
  EXPECT_EQ(s.Symbol("userinfo/achv_name#6"), "A_CLEAR_1") << "5 is back at its index place";
  EXPECT_EQ(s.Symbol("userinfo/achv_name#5"), "A_WIN_5");

  // The debug key adds ten steps to every achievement without saving.
  s.Run("key 187");
  EXPECT_EQ(s.Text("userinfo/achv_count#2"), "1/1");
  EXPECT_EQ(s.record().GetAchv("A_POT_1").step, 10);
  EXPECT_EQ(s.Problems(), Strings{});
}

TEST(ProfilePages, CardShowsTheCueInUseWithItsGradeAndEnergy) {
  Started s;
  RecordUserdata& record = s.record();
  record.UnlockCue("cue_100");  // grade 5
  record.data.userinfo.cue = "cue_100";
  record.data.userinfo.game_win = 2;
  record.data.userinfo.game_total = 3;
  // The full energy comes from the cue's own data, so the fractions in the cases hold whatever
  // number the table gives.
  const double full = s.game.data_cue.GetCueDataByName("cue_100")->energy;

  struct Case {
    double energy;
    const char* battery;
    bool broken;
  };
  // A quarter and a half lie on different sides of the point where the battery picture changes. An
  // empty cue keeps the picture of the low one and adds the broken notice.
  for (const Case& c : {Case{0.25, "gan_line11", false}, Case{0.5, "gan_line1", false},
                        Case{0, "gan_line11", true}}) {
    // CheckCueData hands out the live entry, so the new energy is in place before the page opens.
    // The page is closed after each case so that the next opening reads the record afresh.
    record.CheckCueData("cue_100").energy = c.energy * full;
    s.Run("open userinfo 1");
    EXPECT_EQ(s.Symbol("userinfo/u1_cuerank1"), "lv_dot4");
    EXPECT_EQ(s.Symbol("userinfo/u1_cuerank2"), "lv_dot4");
    EXPECT_TRUE(s.Visible("userinfo/u1_cuerank2"));
    EXPECT_EQ(s.Symbol("userinfo/cue_nametxt"), "name_cue_100");
    EXPECT_TRUE(s.Visible("userinfo/panel_userinfo_battery"));
    EXPECT_EQ(s.Symbol("userinfo/icon_userinfo_battery"), c.battery) << c.energy;
    EXPECT_EQ(s.Visible("userinfo/st_userinfo_cuebroken"), c.broken) << c.energy;
    EXPECT_NEAR(s.Fill("userinfo/ani_userinfo_battery", "userinfo/track_battery"), c.energy, 0.02);
    EXPECT_EQ(s.Text("userinfo/st_win"), "67%");
    s.game.ui.Close("userinfo");
  }

  // A rented cue in use is shown instead, with no battery: it wears nothing.
  record.Trial("cue_2", 3);
  // The cue set in userinfo stays cue_100; trial_curcue takes precedence over it on the card.
  record.data.trial_curcue = "cue_2";
  s.Run("open userinfo 1");
  EXPECT_EQ(s.Symbol("userinfo/cue_nametxt"), "name_cue_2");
  EXPECT_FALSE(s.Visible("userinfo/panel_userinfo_battery"));
  EXPECT_FALSE(s.Visible("userinfo/u1_cuerank2"));
  EXPECT_TRUE(s.Get("userinfo/cue_now")["enabled"]) << "the panel leads to the shop";
  EXPECT_TRUE(s.Visible("userinfo/txt_cue_change"));
  EXPECT_EQ(s.Problems(), Strings{});

  // Without the shop the cue panel still shows, but leads nowhere and offers no other cue.
  Started shopless("desktop", {"shop"});
  shopless.Run("open userinfo 1");
  EXPECT_TRUE(shopless.Visible("userinfo/cue_now"));
  EXPECT_FALSE(shopless.Get("userinfo/cue_now")["enabled"]);
  EXPECT_FALSE(shopless.Visible("userinfo/txt_cue_change"));
}

TEST(ProfilePages, ExperienceBarIsFullAtTheTopLevel) {
  Started s;
  struct Case {
    double exp, fill;
  };
  // Level 4 begins at 800 and level 5 at 1250; level 100 is the last.
  for (const Case& c : {Case{800, 0}, Case{1025, 0.5}, Case{500000, 1}, Case{600000, 1}}) {
    s.record().data.userinfo.exp = c.exp;
    s.Run("open userinfo 1");
    EXPECT_NEAR(s.Fill("userinfo/exp_ani", "userinfo/exp_track"), c.fill, 0.01) << c.exp;
    s.game.ui.Close("userinfo");
  }
}

// A leaderboard stands in for the boards still to come: the server's answers only count while
// one is open.
platform::Page& OpenBoard(Started& s) {
  // A bare PageScript is enough because only the open page counts. The page belongs to the host's
  // Ui, so the returned reference is good only as long as the Started it came from.
  platform::Page& board = s.host.Ui().AddPage("rank", std::make_unique<platform::PageScript>());
  s.host.Ui().Open(board, platform::Layer::kDialog);
  return board;
}

TEST(ProfilePages, PlayerCardShowsWhoWasAskedFor) {
  struct Case {
    const char* what;
    int mode;
    int type;
    bool bnet;
    const char* name;  // text id or plain text
    // Chooses between the control's symbol and its text for the name check. Where it is true,
    // shown is not read and may be null.
    bool name_is_id;
    const char* shown;  // the name as read on the card
    const char* cash;
  };
  // Type 1 asks for the player himself and type 2 for the other side. In a match on one device the
  // other side is the same person, so the card must show Ana with the starting 500 coins although
  // m_otherinfo holds 4200.
  const Case cases[] = {
      {"own card", MODE_PK, 1, false, "", false, "Ana", "500"},
      {"computer opponent", MODE_PK, 2, false, "playername3", true, nullptr, "4200"},
      {"network opponent", MODE_WIFI, 2, true, "Zoë", false, "Zoë", "4200"},
      {"second player on this device", MODE_LOCAL, 2, false, "playername3", false, "Ana", "500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Started s;
    // The mode and the opponent are written before the card opens, because the two together with
    // the argument decide whom it shows.
    s.game.game_mgr.m_mode = c.mode;
    UserInfo other;
    other.name = c.name;
    other.bnet = c.bnet;
    other.bself = false;
    other.cash = 4200;
    other.head = 14;
    s.game.game_mgr.m_otherinfo = other;
    s.Run("open userinfo1 " + std::to_string(c.type));
    const json name = s.Get("userinfo1/name_userinfo_1");
    if (c.name_is_id) {
      EXPECT_EQ(name["symbol"], c.name);
    } else {
      EXPECT_EQ(name["text"], c.shown);
    }
    EXPECT_EQ(s.Text("userinfo1/st_cash1"), c.cash);
    EXPECT_EQ(s.Problems(), Strings{});
  }
}

TEST(ProfilePages, PlayerCardFromALeaderboardShowsThatPlayerAlsoAfterALocalMatch) {
  // MODE_LOCAL is the hard case: there the card of the second player shows the device's owner, and
  // a player from a leaderboard must not be replaced in the same way.
  for (const int mode : {MODE_PK, MODE_LOCAL}) {
    SCOPED_TRACE(mode);
    Started s;
    s.game.game_mgr.m_mode = mode;
    OpenBoard(s);
    ServerProfile marta;
    marta.user.name = "Marta";
    marta.user.bself = false;
    // The text packs three values separated by underscores: country DE, ladder score 1450 and 30
    // VIP points. The checks below find them again as the flag, the ladder text and VIP level 2.
    marta.user.info = "DE_1450_30";
    marta.user.cash = 9000;
    marta.user.game_win = 1;
    marta.user.game_total = 3;
    marta.id = "77";
    s.game.game_mgr.GetUserInfo(marta);
    // The card is not read straight after the call; virtual time has to pass first for it to come
    // up on top of the board.
    s.driver.Run("wait 0.3");
    ASSERT_EQ(s.Dialogs().back(), "userinfo1");
    EXPECT_EQ(s.Text("userinfo1/name_userinfo_1"), "Marta");
    EXPECT_EQ(s.Symbol("userinfo1/country_u2"), "DE");
    EXPECT_EQ(s.Text("userinfo1/st_ladder"), "1450");
    EXPECT_EQ(s.Symbol("userinfo1/ladder_lv"), "ld_lv3");
    EXPECT_EQ(s.Text("userinfo1/st_cash1"), "9000");
    EXPECT_EQ(s.Text("userinfo1/st_win1"), "33%");
    EXPECT_EQ(s.Symbol("userinfo1/vip_lv1_8"), "vip_lv2");
    EXPECT_EQ(s.Text("userinfo1/dt_champions_1"), "0");
  }
}

TEST(VipPages, ShowLevelProgressAndWhetherTheBenefitsRun) {
  struct Case {
    double points;
    int days_since_purchase;
    const char* count;  // nullptr: hidden
    double fill;
    bool offer;
    const char* caption;
  };
  // The count is points into the level over the length of the level: level 2 begins at 28, so 30
  // points read 2 of 37. At 700 points there is no next level, so the count and the offer go and
  // the bar is full. A lapsed period changes the caption but not the progress.
  const Case cases[] = {
      {30, 1, "2/37", 2.0 / 37, true, "vip_text3"},
      {30, 40, "2/37", 2.0 / 37, true, "vip_activate"},
      {700, 1, nullptr, 1, false, "vip_text3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " " + std::to_string(c.days_since_purchase));
    Started s;
    RecordUserdata& record = s.record();
    record.data.userinfo.vipexp = c.points;
    // The clock stands at 2025-03-04 10:00.
    record.data.vip_time = c.days_since_purchase > 30 ? platform::TimeRecord{2025, 1, 23, 10, 0, 0}
                                                      : platform::TimeRecord{2025, 3, 3, 10, 0, 0};
    // Called after the date is written and before the page opens, so that the page shows the state
    // that belongs to this date and not the one from start-up.
    record.CheckVipAcitive();
    s.Run("open vipbox");
    const bool lapsed = c.days_since_purchase > 30;
    EXPECT_EQ(s.Visible("vipbox/st_restore_vip"), lapsed);
    EXPECT_EQ(s.Symbol("vipbox/dt_info_btn_1_1"), c.caption);
    EXPECT_EQ(s.Visible("vipbox/next_vipexp"), c.count != nullptr);
    if (c.count != nullptr) {
      EXPECT_EQ(s.Text("vipbox/next_vipexp"), c.count);
    }
    EXPECT_NEAR(s.Fill("vipbox/vipbox_bar", "vipbox/vipbox_track"), c.fill, 0.01);
    EXPECT_EQ(s.Visible("vipbox/btn_upvip"), c.offer);
    EXPECT_EQ(s.Problems(), Strings{});
  }
}

TEST(VipPages, BenefitTableListsEveryLevelAndLeavesOutAdsWithoutPromotions) {
  for (const char* channel : {"desktop", "android_gp"}) {
    SCOPED_TRACE(channel);
    Started s(channel);
    s.Run("open vipbox");
    // The expectations follow the channel's own flag, so the test needs no list of which channels
    // promote games.
    const bool ads = s.game.channel.m_bTolvaskAd;
    EXPECT_EQ(s.Symbol("vipbox/vip_name#1"), "vip_exp");
    EXPECT_EQ(s.Symbol("vipbox/vip_name#2"), ads ? "vip_ad" : "vip_score_off");
    EXPECT_EQ(s.Shown("vipbox/vip_name#6"), ads) << "five rows without the ad row";
    // The number after # counts the copies of this control, not the rows. The ad row has flags in
    // place of texts, so these numbers stay the same with and without it, and the first vip_bool
    // belongs to the ad row.
    EXPECT_EQ(s.Text("vipbox/vip_property6#1"), "638");
    EXPECT_EQ(s.Text("vipbox/vip_property6#4"), "40%");
    EXPECT_EQ(s.Text("vipbox/vip_property6#5"), "30%");
    EXPECT_EQ(s.Text("vipbox/vip_property1#2"), "10%") << "the ad row shows flags only";
    if (ads) {
      EXPECT_EQ(s.Symbol("vipbox/vip_bool1#1"), "vip_false");
      EXPECT_EQ(s.Symbol("vipbox/vip_bool2#1"), "vip_true");
    }
  }
}

TEST(VipPages, LevelUpDialogOpensOnceWithTheNewLevelsBenefits) {
  for (const char* channel : {"desktop", "android_my"}) {
    SCOPED_TRACE(channel);
    Started s(channel);
    // Written directly, this raises no dialog. Only AddUserInfoCount below announces a rise, from
    // 30 to 130 points, past level 3 to level 4, and that must still open a single dialog.
    s.record().data.userinfo.vipexp = 30;        // level 2
    s.record().AddUserInfoCount("vipexp", 100);  // level 4
    s.driver.Run("wait 0.3");
    const Strings dialogs = s.Dialogs();
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), "vipup"), 1);
    EXPECT_EQ(s.Symbol("vipup/viplv"), "vip_lv4");
    EXPECT_EQ(s.Text("vipup/vip_scoreoff"), "25%");
    EXPECT_EQ(s.Text("vipup/vip_buyoff"), "20%");
    EXPECT_EQ(s.Text("vipup/vip_free"), "25%");
    EXPECT_EQ(s.Text("vipup/vip_prize"), "20%");
    EXPECT_EQ(s.Symbol("vipup/vip_ad"), "vip_true");
    EXPECT_EQ(s.Visible("vipup/vip_addihd"), std::string(channel) != "android_my");
    s.Run("tap vipup/btn_close_vipup");
    // Other dialogs may remain open, so only the top one is checked. The test for empty comes
    // first because back() on an empty list is undefined.
    EXPECT_TRUE(s.Dialogs().empty() || s.Dialogs().back() != "vipup");
  }
}

TEST(ProfilePages, HeadPickerSetsTheHeadInFrontAndReturnsToTheProfile) {
  Started s;
  s.Run("open changehead");
  // Where the list comes to rest after the drag is not fixed, so the test accepts a range of heads
  // and then checks that the profile shows the picture of the very head that was stored.
  s.Run("drag changehead/list_changehead -200 0 0.4");
  s.Run("wait 1");
  s.Run("tap changehead/btn_choosehead");
  const int head = s.record().data.userinfo.head;
  EXPECT_GE(head, 2);
  EXPECT_LE(head, 8);
  const Strings windows = s.driver.Run("pages")["windows"].get<Strings>();
  EXPECT_EQ(windows.back(), "userinfo");
  EXPECT_EQ(s.Symbol("userinfo/headpic_info"), "tou" + std::to_string(head));
  EXPECT_EQ(s.Problems(), Strings{});
}

}  // namespace
}  // namespace game
