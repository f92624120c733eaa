// The top bar inside the pages that embed it and the notice strip over the pages, on the real
// host and game with the virtual clock, driven by real touches, with the phone, the analytics and
// the pages of later parts in the test's hands.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/cue_table.h"
#include "game/scripts/tables/head_icon_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/pages/notice_strip_page.h"
#include "game/ui/pages/top_bar.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The device's bridge with the readiness of a rewarded video answered by the test, keeping the
// videos asked for.
class VideoPhone final : public platform::PhoneBridge {
 public:
  // Keeps a reference without owning it, so the wrapped bridge must outlive this object. In Bar it
  // is the bridge of `host`, which is declared earlier and therefore destroyed later.
  explicit VideoPhone(platform::PhoneBridge& device) : device_(device) {}
  // The readiness question is answered from `video_ready` and never reaches the device. A request
  // for a video is counted and then still passed on, so the caller gets the device's own answer,
  // as it does for the remaining events.
  bool Request(platform::SystemEvent event) override {
    using platform::SystemEvent;
    if (event == SystemEvent::SE_VIDEO_AVAILABLE) return video_ready;
    if (event == SystemEvent::SE_VIDEO) ++videos;
    return device_.Request(event);
  }
  bool video_ready = true;
  int videos = 0;

 private:
  platform::PhoneBridge& device_;
};

// Stands in place of the host's analytics and forwards nothing. Names are kept in order of arrival
// and the values sent with them are dropped, so a test can ask how often an event came but not
// what it carried.
class EventLog final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value&) override { events.emplace_back(name); }
  long Count(std::string_view name) const { return std::count(events.begin(), events.end(), name); }
  Strings events;
};

// Copies each line before handing it to the wrapped log, so the normal output still appears while
// Has can search the lines for a part of their text.
class Lines final : public platform::Log {
 public:
  explicit Lines(platform::Log& inner) : inner_(inner) {}
  void Print(std::string_view line) override {
    lines.emplace_back(line);
    inner_.Print(line);
  }
  bool Has(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  Strings lines;

 private:
  platform::Log& inner_;
};

// A page of a later part of the game: it keeps the open parameters it was handed.
class StandInPage final : public platform::PageScript {
 public:
  // Keeps the first of the two open parameters as a number. The value stays until the next SetType
  // or until a test clears it, so a page opened twice can still show the parameter of its first
  // opening.
  void SetType(const platform::Value& first, const platform::Value&) override {
    parameter = platform::AsNumber(first);
  }
  int EventActive(platform::Page&) override {
    ++openings;
    return 1;
  }
  // Answers 1 for the back key and 0 for other keys.
  int EventKeyUp(int key) override { return key == platform::kKeyBack ? 1 : 0; }
  double parameter = 0;  // 0: none was given
  int openings = 0;
};

// The pages that get a StandInPage in the Bar constructor. A test may call StandIn only with a
// name from this list, because the cast there fails for a page with another script.
constexpr const char* kLaterPages[] = {"iapshop",     "userinfo",  "rank",
                                       "ladder_rank", "vipbox",    "giftshop",
                                       "daily_task",  "inventory", "pop_main"};

// The page folders are touched only when `left_out` has entries. The name set here is the one the
// bar later shows in its "username" control, and the data folder is removed again by ~Bar.
apps::HostOptions OptionsFor(const std::string& channel,
                             const std::vector<std::string_view>& left_out) {
  apps::HostOptions options = test::DrivenOptions("bar-test", 4, channel);
  if (!left_out.empty()) test::LeaveOutPages(options, options.data_folder / "assets", left_out);
  options.name = "Marta";
  return options;
}

// Builds a copy of the service set with the log, the phone and the analytics exchanged and the
// rest taken over from `s`. The values are matched by position, so this list must follow the order
// of the members of platform::Services.
platform::Services Rewired(platform::Services& s, platform::Log& log, platform::PhoneBridge& phone,
                           platform::Analytics& analytics) {
  return {log,       s.clock, s.random,     s.storage,  phone,    s.remote,
          analytics, s.audio, s.camera,     s.identity, s.server, s.net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real game started as the program starts it, its first pages closed again, with stand-ins
// for the pages the bar's shortcuts open.
struct Bar : test::DriverChecks {
  // `left_out` names page folders the game is built without; their pages get no stand-ins.
  explicit Bar(const std::string& channel = "desktop",
               const std::vector<std::string_view>& left_out = {})
      : DriverChecks(driver, host), options(OptionsFor(channel, left_out)) {
    const bool with_stand_ins = left_out.empty();
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    // Stand-ins replace the later pages, so that what the bar hands them shows.
    for (const char* name : kLaterPages) {
      if (!with_stand_ins) break;
      auto page = std::make_unique<StandInPage>();
      stand_ins.push_back(page.get());
      host.Ui().AddPage(name, std::move(page));
    }
    game.record_userdata.data.bTutorial = true;
    // Starting the game may already have logged events. Clearing them here makes the counts in the
    // tests cover only what happens after construction.
    analytics.events.clear();
  }
  ~Bar() { std::filesystem::remove_all(options.data_folder); }

  // Opens a page that embeds the bar and lets it ease in.
  void Open(const std::string& page = "gamemodel", int menu_mode = G_MODE_PK) {
    // The mode is set before the window opens, so that the page already finds it when it becomes
    // active.
    game.g_gamemodel = menu_mode;
    game.ui.OpenWindow(page);
    // A failed ASSERT in a helper leaves the helper only. The failure is recorded, but the test
    // that called Open goes on with its next line.
    ASSERT_TRUE(driver.Run("until " + page + " 2")["ok"]) << page;
  }
  // Looks the control up in the bar's own page rather than through the page that embeds it, and
  // gives the live object, whose tint, animation and script can be read. The name must exist,
  // since the result of the search is dereferenced unchecked.
  platform::Control& BarControl(std::string_view name) {
    return *host.Ui().GetPage("public_bar")->Root().FindChild(name);
  }
  std::string_view DailyAnimation() { return BarControl("btn_public_daily_task").Animation(); }
  StandInPage& StandIn(std::string_view name) {
    return dynamic_cast<StandInPage&>(host.Ui().GetPage(name)->Script());
  }
  // The record as it was last written to the data folder.
  json Stored() {
    // If the file is missing or empty, json::parse throws, so a test that expects a save fails
    // here when nothing was written.
    std::ifstream in(options.data_folder / "record_userdata.json");
    return json::parse(in);
  }
  // A reference to the live record, not a copy: what a test writes before Open is what the bar
  // reads when it opens.
  UserData& Data() { return game.record_userdata.data; }
  // Finishes the first `count` daily tasks of today.
  void FinishTasks(std::size_t count) {
    // Sets the progress exactly to the target and leaves dailyTaskState alone, so the tasks are
    // finished but their rewards still wait. `count` must not exceed the number of rows in the
    // table.
    for (std::size_t i = 0; i < count; ++i)
      Data().dailyTask[std::string(exl_daily_data[i].name)] = exl_daily_data[i].target;
  }
  // The problems of the audit but the pages of later parts.
  Strings Problems() {
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    std::erase_if(problems, [](const std::string& p) { return p.starts_with("page "); });
    return problems;
  }

  // Members are built in the order they are declared, and each step needs the ones before it: the
  // host takes the options, the wrappers take the host's services, the game takes the rewired set
  // and the driver takes host and game. Moving one up would hand on an object that does not exist
  // yet. The base DriverChecks is built before all of them, so its constructor may bind the driver
  // and the host but not use them.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Lines log{host.Services().log};
  VideoPhone phone{host.Services().phone};
  EventLog analytics;
  platform::Services services = Rewired(checked.Get(), log, phone, analytics);
  Game game{services};
  apps::Driver driver{host, game, 7};
  std::vector<StandInPage*> stand_ins;
};

// Must lie on the date at which the virtual clock starts, as the "same day" case expects no reset
// for it. The other record is only 8 hours and 1 minute older but falls on the previous date, so
// the reset has to go by calendar day and not by 24 hours passed.
const platform::TimeRecord kToday{2025, 3, 4, 8, 0, 0};
const platform::TimeRecord kYesterday{2025, 3, 3, 23, 59, 0};

// The record is prepared so that nothing calls for attention: ten tasks finished and taken, both
// chests open, the list read. Were the attention rule to run before the reset, the button would
// stay still. It shakes only if the reset has already cleared the read flag, which is how the
// order of the two steps is proved.
TEST(TopBar, ANewDayResetsTheDailyTasksOnceAndSavesBeforeTheAttentionRule) {
  struct Case {
    const char* label;
    std::optional<platform::TimeRecord> last_reset;
    bool resets;
  };
  const Case cases[] = {
      {"a new record", std::nullopt, true},
      {"after midnight", kYesterday, true},
      {"the same day", kToday, false},
  };
  for (const Case& c : cases) {
    Bar bar;
    UserData& data = bar.Data();
    // An empty optional means that no reset was ever made, and it counts like an older day.
    data.daily_task_time = c.last_reset;
    bar.FinishTasks(10);
    for (std::size_t i = 0; i < 10; ++i)
      data.dailyTaskState[std::string(exl_daily_data[i].name)] = true;
    data.dailyTaskChestOpen["chest_1"] = true;
    data.dailyTaskChestOpen["chest_2"] = true;
    data.bTodayTaskRead = true;
    bar.Open();

    EXPECT_EQ(bar.analytics.Count("daily_task_refresh"), c.resets ? 1 : 0) << c.label;
    EXPECT_EQ(bar.game.record_userdata.GetAllDailyStars(), c.resets ? 0 : 10) << c.label;
    EXPECT_EQ(bar.game.record_userdata.IsDailyTaskChestOpen(2), !c.resets) << c.label;
    // Yesterday's work is gone, so only the unread list calls for attention.
    EXPECT_EQ(bar.DailyAnimation(), c.resets ? "ani_shake" : "ani_none") << c.label;
    if (c.resets) {
      EXPECT_EQ(bar.Data().daily_task_time, bar.game.host.clock.Now()) << c.label;
      // Read back from the file and not from memory, so a reset that was made but not saved would
      // fail here.
      EXPECT_EQ(bar.Stored()["data"]["bTodayTaskRead"], false) << c.label << ": saved";
      EXPECT_EQ(bar.Stored()["data"]["dailyTask"], json::object()) << c.label << ": saved";
    }
    // Going on to the level page activates the bar a second time on the same day. The count must
    // stay as it was, because the first activation has stored the new reset time.
    bar.Run("tap gamemodel/btn_model_pk");
    bar.Run("until level 2");
    EXPECT_EQ(bar.analytics.Count("daily_task_refresh"), c.resets ? 1 : 0)
        << c.label << ": the next host does not reset again";
  }
}

TEST(TopBar, DailyShortcutShakesWhileARewardOrAStarChestWaitsOrTheListIsUnread) {
  struct Case {
    const char* label;
    std::size_t finished, taken;
    std::vector<int> chests_open;
    bool read;
    bool shakes;
  };
  // Neighbouring rows isolate one cause. The first two differ only in chest 2, which ten stars
  // have earned, so leaving it closed is enough to shake. In the third row, three tasks are
  // finished and two taken, so one reward waits. In the last row the rewards are taken and the
  // list is read, which leaves the third chest as the sole reason.
  const Case cases[] = {
      {"all taken and read", 10, 10, {1, 2}, true, false},
      {"second star chest waits", 10, 10, {1}, true, true},
      {"a reward waits", 3, 2, {}, true, true},
      {"list unread", 0, 0, {}, false, true},
      {"nothing done, read", 0, 0, {}, true, false},
      {"fifteen stars, third chest waits", 15, 15, {1, 2}, true, true},
  };
  for (const Case& c : cases) {
    Bar bar;
    UserData& data = bar.Data();
    // Marks today's reset as already done. Without it, opening the page would wipe the tasks and
    // chests prepared below; the zero count of "daily_task_refresh" at the end confirms that this
    // did not happen.
    data.daily_task_time = bar.game.host.clock.Now();
    bar.FinishTasks(c.finished);
    for (std::size_t i = 0; i < c.taken; ++i)
      data.dailyTaskState[std::string(exl_daily_data[i].name)] = true;
    for (int chest : c.chests_open)
      data.dailyTaskChestOpen["chest_" + std::to_string(chest)] = true;
    data.bTodayTaskRead = c.read;
    bar.Open();
    EXPECT_EQ(bar.DailyAnimation(), c.shakes ? "ani_shake" : "ani_none") << c.label;
    EXPECT_EQ(bar.analytics.Count("daily_task_refresh"), 0) << c.label;
  }

  // The daily-task page calls the check when it closes: a reward taken there stills the button.
  Bar bar;
  bar.Data().daily_task_time = bar.game.host.clock.Now();
  bar.Data().bTodayTaskRead = true;
  bar.FinishTasks(1);
  bar.Open();
  // One task is finished and not taken, while the list is read and no reset is due, so the shake
  // comes from that reward.
  EXPECT_EQ(bar.DailyAnimation(), "ani_shake");
  EXPECT_TRUE(bar.log.Has(std::string(exl_daily_data[0].name))) << "the reason is logged";
  bar.Data().dailyTaskState[std::string(exl_daily_data[0].name)] = true;
  // The game knows the bar as a plain script and reaches the check through this interface. The
  // cast gives null if the script does not implement it, hence the ASSERT before the call.
  auto* check = dynamic_cast<DailyTaskCheck*>(bar.game.ui.public_bar);
  ASSERT_NE(check, nullptr);
  check->CheckDailyTask();
  EXPECT_EQ(bar.DailyAnimation(), "ani_none");
}

TEST(TopBar, VipBadgeShowsTheLevelDimsAndSpeaksUpWhenLapsedAndHidesInAReviewBuild) {
  struct Case {
    const char* channel;
    double vip_points;
    bool active;
    bool badge, dimmed, bubble;
  };
  // 65 points stand for level 3. With no points there is nothing to show, lapsed or not. In the
  // last row the channel hides the badge, yet the grey tint and the bubble still follow the lapsed
  // state, so the three expectations are kept as separate columns.
  const Case cases[] = {
      {"desktop", 0, false, false, false, false},
      {"desktop", 65, true, true, false, false},
      {"desktop", 65, false, true, true, true},
      {"android_check", 65, false, false, true, true},
  };
  for (const Case& c : cases) {
    Bar bar(c.channel);
    bar.Data().userinfo.vipexp = c.vip_points;
    bar.Data().bactive_vip = c.active;
    bar.Open();
    const std::string label = std::string(c.channel) + " " + std::to_string(c.vip_points) +
                              (c.active ? " active" : " lapsed");
    const json badge = bar.Get("gamemodel/self_viplv");
    EXPECT_EQ(badge["visible"], c.badge) << label;
    if (c.vip_points > 0) {
      EXPECT_EQ(badge["symbol"], "vip_lv3") << label;
    }
    // Only the red channel is compared: 0.4 when dimmed, 1 when the control keeps its full colour.
    const double grey = c.dimmed ? 0.4 : 1;
    EXPECT_DOUBLE_EQ(bar.BarControl("self_viplv").Tint().r, grey) << label;
    EXPECT_EQ(bar.Get("gamemodel/talk1_4_1")["visible"], c.bubble) << label;
    if (c.bubble) {
      EXPECT_EQ(bar.BarControl("talk1_4_1").Animation(), "ani_tut") << label;
    }
    // The bubble speaks once per activation and then goes.
    bar.Run("wait 4");
    EXPECT_FALSE(bar.Get("gamemodel/talk1_4_1")["visible"]) << label;
    EXPECT_EQ(bar.Problems(), Strings{}) << label;
  }
}

TEST(TopBar, ReviewBuildHidesRankingsAndVipAndItsHeadOpensTheHeadIconsForSale) {
  for (const char* channel : {"desktop", "android_check"}) {
    Bar bar(channel);
    const bool review = std::string(channel) == "android_check";
    bar.Open();
    for (const char* button : {"btn_vip", "btn_ladder", "btn_rank", "btn_weekrank"})
      EXPECT_EQ(bar.Get(std::string("gamemodel/") + button)["visible"], !review)
          << channel << " " << button;
    EXPECT_TRUE(bar.Get("gamemodel/btn_shop")["visible"]) << channel;
    // The shortcuts left close up, evenly spaced and centred on their strip.
    std::vector<double> middles;
    // The names must stand in their order on the strip from one end to the other, because the gaps
    // are compared between neighbours in this list. Hidden shortcuts are skipped and must leave no
    // gap.
    for (const char* shortcut :
         {"btn_shop", "btn_public_daily_task", "btn_inventory", "btn_giftshop_iapshop",
          "btn_weekrank", "btn_ladder", "btn_vip", "bar_free"}) {
      const platform::Control& control = bar.BarControl(shortcut);
      if (control.IsVisible()) middles.push_back(control.ClientPosition().x);
    }
    // Rankings and VIP take three of the eight away, so a count of four means that one more
    // shortcut is hidden in the review build. Being an ASSERT, it also guards the access to the
    // first, second and last element below.
    ASSERT_EQ(middles.size(), review ? 4u : 8u) << channel;
    // Centred means that the outer two positions cancel out. Four buttons 100 apart would sit at
    // -150, -50, 50 and 150: the ends add up to 0 and each gap is 100.
    EXPECT_NEAR(middles.front() + middles.back(), 0, 1e-6) << channel;
    for (std::size_t i = 2; i < middles.size(); ++i)
      EXPECT_NEAR(middles[i] - middles[i - 1], middles[1] - middles[0], 1e-6) << channel;
    bar.Run("tap gamemodel/btn_userinfo");
    if (review) {
      EXPECT_EQ(bar.Dialogs(), Strings{"iapshop"});
      EXPECT_EQ(bar.StandIn("iapshop").parameter, 4) << "the head-icon tab";
    } else {
      EXPECT_EQ(bar.Dialogs(), Strings{"userinfo"});
      EXPECT_EQ(bar.StandIn("userinfo").parameter, 0) << "no open parameters";
    }
  }
}

TEST(TopBar, EachShortcutOpensItsDialogOnItsTab) {
  struct Case {
    const char* control;
    const char* page;
    double parameter;  // 0: none
  };
  const Case cases[] = {
      {"btn_cash", "iapshop", 2},
      {"btn_cry", "iapshop", 3},
      {"btn_shop", "iapshop", 1},
      {"btn_rank", "rank", 1},
      {"btn_weekrank", "rank", 1},
      {"btn_ladder", "ladder_rank", 0},
      {"btn_vip", "vipbox", 0},
      {"btn_giftshop_iapshop", "giftshop", 0},
      {"btn_public_daily_task", "daily_task", 0},
      {"btn_inventory", "inventory", 0},
      {"bar_free", "pop_main", 0},
  };
  Bar bar;
  bar.Open();
  for (const Case& c : cases) {
    StandInPage& page = bar.StandIn(c.page);
    // One Bar serves all rows, so the value of an earlier tap must be cleared. "btn_rank" and
    // "btn_weekrank" both hand over 1 to the same page; without the reset the second would pass
    // even if it handed over nothing.
    page.parameter = 0;
    const int before = page.openings;
    ASSERT_TRUE(bar.Run(std::string("tap gamemodel/") + c.control)) << c.control;
    EXPECT_EQ(page.openings, before + 1) << c.control;
    EXPECT_EQ(page.parameter, c.parameter) << c.control;
    EXPECT_EQ(bar.Dialogs(), Strings{c.page}) << c.control;
    // The dialog must go before the next row, which expects its own page to be the single open
    // dialog.
    bar.game.ui.Close(c.page);
  }
  // The last row tapped "bar_free", and that sets the purpose of the video even on a channel where
  // the popup opens and no video is asked for.
  EXPECT_EQ(bar.game.g_video, kVideoFree);
  EXPECT_EQ(bar.phone.videos, 0) << "off android_gp the free coins come from the popup";
  EXPECT_EQ(bar.Problems(), Strings{});
}

TEST(TopBar, AShortcutWhosePageIsNotInstalledIsGreyedAndLeadsNowhere) {
  // These are folders and not page names. The five of them hold the six pages behind the seven
  // shortcuts checked below, since the cash button and the shop button share one page.
  Bar bar("desktop", {"shop", "gifts", "daily", "chests", "boards"});
  bar.Open();
  for (const char* missing : {"btn_cash", "btn_shop", "btn_rank", "btn_ladder",
                              "btn_giftshop_iapshop", "btn_public_daily_task", "btn_inventory"}) {
    EXPECT_FALSE(bar.Get(std::string("gamemodel/") + missing)["enabled"]) << missing;
    // The driver's own reply is read here, because the tap is expected to be refused.
    EXPECT_FALSE(bar.driver.Run(std::string("tap gamemodel/") + missing)["ok"]) << missing;
  }
  EXPECT_EQ(bar.Dialogs(), Strings{});
  EXPECT_FALSE(bar.Get("gamemodel/txt_cash_plus")["visible"]) << "no shop, no offer to buy more";
  EXPECT_TRUE(bar.Get("gamemodel/st_cash")["visible"]) << "the coins still count";
  for (const char* installed : {"btn_vip", "bar_free"})
    EXPECT_TRUE(bar.Get(std::string("gamemodel/") + installed)["enabled"]) << installed;
  bar.Run("tap gamemodel/btn_vip");
  EXPECT_EQ(bar.Dialogs(), Strings{"vipbox"});
}

TEST(TopBar, OnAndroidGpFreeCoinsAreAVideoGreyedUntilOneIsReady) {
  Bar bar("android_gp");
  ASSERT_FALSE(bar.game.channel.m_bTolvaskAd);
  // Must be set before the page opens, as the bar asks for the readiness while it draws itself.
  bar.phone.video_ready = false;
  bar.Open();
  EXPECT_TRUE(bar.Get("gamemodel/bar_free")["visible"]);
  EXPECT_FALSE(bar.Get("gamemodel/bar_free")["enabled"]);
  EXPECT_FALSE(bar.driver.Run("tap gamemodel/bar_free")["ok"]);

  bar.phone.video_ready = true;
  bar.Run("wait 1");
  EXPECT_FALSE(bar.Get("gamemodel/bar_free")["enabled"]) << "asked again only when drawn again";
  // Set to another purpose first, so that finding kVideoFree after the tap proves that the tap
  // wrote it.
  bar.game.g_video = kVideoSpin;
  // Opening another page that embeds the bar draws it again. That is when the new readiness is
  // picked up and the button becomes usable.
  bar.Open("level");
  ASSERT_TRUE(bar.Run("tap level/bar_free"));
  EXPECT_EQ(bar.phone.videos, 1);
  EXPECT_EQ(bar.game.g_video, kVideoFree);
  EXPECT_EQ(bar.StandIn("pop_main").openings, 0);

  // Elsewhere the button follows the promotions flag.
  Bar mainland("android_my");
  mainland.Open();
  EXPECT_FALSE(mainland.Get("gamemodel/bar_free")["visible"]);
}

TEST(TopBar, ShowsLevelLadderTierHeadNameAndTheCountersAsTheyChange) {
  struct Case {
    double exp, rank_score;
    int head;
    const char* level;
    const char* tier;
    std::string_view icon;
  };
  // A head number without a row shows the icon of the ninth row.
  const auto icon_of = [](int head) {
    for (const HeadIconRow& row : exl_head_icon) {
      if (row.index == head) return row.icon;
    }
    return exl_head_icon[8].icon;
  };
  // 5000 points of experience give level 10, and a negative amount is shown as level 0. A score
  // above the highest tier falls back to the first tier, not to the last: 99999 shows "ld_lv1",
  // the same as 1000.
  const Case cases[] = {
      {0, 1000, 9, "0", "ld_lv1", icon_of(9)},
      {5000, 1550, 3, "10", "ld_lv4", icon_of(3)},
      {-20, 99999, 777, "0", "ld_lv1", exl_head_icon[8].icon},  // outside every tier and row
  };
  for (const Case& c : cases) {
    Bar bar;
    UserInfo& user = bar.Data().userinfo;
    user.exp = c.exp;
    user.rank_score = c.rank_score;
    user.head = c.head;
    bar.Open();
    EXPECT_EQ(bar.Get("gamemodel/userlv")["text"], c.level) << c.exp;
    EXPECT_EQ(bar.Get("gamemodel/pic_ladder")["symbol"], c.tier) << c.rank_score;
    EXPECT_EQ(bar.Get("gamemodel/headpic")["symbol"], c.icon) << c.head;
    EXPECT_EQ(bar.Get("gamemodel/username")["text"], "Marta");
  }

  Bar bar;
  bar.Open();
  // Changed while the bar is already open, so the counters have to follow without a new
  // activation. The fraction is cut off and not rounded: 1240.75 shows as 1240, where rounding
  // would give 1241.
  bar.game.currency.m_cash = 1240.75;
  bar.game.currency.m_crystal = 12;
  bar.Data().userinfo.trophy = 3;
  bar.Run("wait 0.1");
  EXPECT_EQ(bar.Get("gamemodel/st_cash")["text"], "1240");
  EXPECT_EQ(bar.Get("gamemodel/st_crystal")["text"], "12");
  EXPECT_EQ(bar.Get("gamemodel/dt_trophy")["text"], "3");
}

TEST(TopBar, HostsGiveTheirBackButtonToTheBarWhichAlsoRedrawsThroughItsLink) {
  Bar bar;
  bar.Open("gamemodel");
  EXPECT_EQ(bar.game.ui.public_bar, &bar.host.Ui().GetPage("public_bar")->Script());
  // The page has a back button of its own with the same name as the bar's. DirectChild finds the
  // page's own one, which must be hidden, while the tap below reaches the button of the bar.
  EXPECT_FALSE(bar.host.Ui().GetPage("gamemodel")->Root().DirectChild("btn_return")->IsVisible());
  bar.Run("tap gamemodel/btn_return");
  EXPECT_EQ(bar.Windows(), Strings{"mainmenu"});

  bar.Open("level");
  EXPECT_FALSE(bar.host.Ui().GetPage("level")->Root().DirectChild("btn_close")->IsVisible());
  EXPECT_TRUE(bar.Get("level/down_bar")["visible"]);
  bar.Run("tap level/btn_return");
  EXPECT_EQ(bar.Windows(), (Strings{"mainmenu", "gamemodel"})) << "the city page went back";

  // The profile reaches the bar through the control "bar_return_3".
  bar.Open("gamemodel");
  EXPECT_FALSE(bar.Get("gamemodel/achv_nodice")["visible"]);
  // The step equals the condition, so the achievement is reached. The record is changed behind the
  // bar's back, and the mark is checked after the link has asked for a redraw.
  bar.Data().achv[std::string(exl_achv_data[0].m_text)].step = exl_achv_data[0].m_condition;
  auto* link = dynamic_cast<Redrawable*>(bar.BarControl("bar_return_3").Script());
  ASSERT_NE(link, nullptr);
  link->UpdateInfo();
  EXPECT_TRUE(bar.Get("gamemodel/achv_nodice")["visible"]);
  EXPECT_EQ(bar.Problems(), Strings{});
}

// The notice strip's page and script.
struct Strip : Bar {
  // The Bar base has started the game by now, so the page exists. The pointer does not own the
  // script; the host does, and it lives as long as this object.
  Strip() { page = &dynamic_cast<NoticeStripPage&>(host.Ui().GetPage("notice")->Script()); }
  std::string Shown() { return Get("notice/dt_notice")["text"].get<std::string>(); }
  platform::Rgba Colour() {
    // The text colour is read from the engine's widget class. The cast is unchecked, so
    // "dt_notice" must remain a widget of that kind.
    return static_cast<engine::ui::Widget*>(
               host.Ui().GetPage("notice")->Root().FindChild("dt_notice"))
        ->TextColour();
  }
  // Expected texts are put together from the game's own text table, so the tests check the
  // composition and not the wording.
  std::string T(std::string_view id) { return host.Ui().Text(id); }
  // One pass of the scroll, and a frame.
  void Pass() { Run("wait 11.05"); }
  NoticeStripPage* page = nullptr;
};

TEST(NoticeStrip, ShowsThreeNoticesInOrderAboveLaterPagesAndClosesAfterTheLast) {
  Strip strip;
  strip.Open("gamemodel");
  strip.game.ui.AddNoticeText("first");
  strip.game.ui.AddNoticeText("second");
  strip.game.ui.AddNoticeText("third");
  EXPECT_EQ(strip.Shown(), "first") << "the first is shown at once";
  // The notice on show has left the queue: three were added, one is shown and two wait.
  EXPECT_EQ(strip.page->Queue().size(), 2u);
  strip.Run("wait 5");
  strip.game.ui.OpenWindow("level");
  EXPECT_EQ(strip.Windows(), (Strings{"gamemodel", "level", "notice"}));
  EXPECT_EQ(strip.Shown(), "first") << "a pass is never cut short";

  // 5 seconds and 6.05 seconds make the 11.05 of one Pass, counted from the first notice. Opening
  // the level page in between has therefore not restarted the scroll.
  strip.Run("wait 6.05");
  EXPECT_EQ(strip.Shown(), "second");
  strip.game.ui.CloseAll();
  EXPECT_EQ(strip.Windows(), Strings{"notice"}) << "closing everything spares the strip";
  strip.Pass();
  EXPECT_EQ(strip.Shown(), "third");
  strip.Pass();
  EXPECT_EQ(strip.Windows(), Strings{});
  EXPECT_FALSE(strip.page->m_bOpen);

  strip.game.ui.AddNotice("notice_maintain");
  EXPECT_EQ(strip.Windows(), Strings{"notice"}) << "the next notice opens it again";
  EXPECT_EQ(strip.Get("notice/dt_notice")["symbol"], "notice_maintain");
  EXPECT_EQ(strip.Problems(), Strings{});
}

TEST(NoticeStrip, ComposesEachKindInItsColour) {
  // Written on the scale from 0 to 255, while platform::Rgba runs from 0 to 1, so the checks
  // multiply by 255. The green passed in as {0, 1, 0, 1} is expected as {0, 255, 0}.
  struct Rgb {
    double r, g, b;
  };
  Strip strip;
  const std::string news = strip.T("notice");
  // The cue is searched by rank instead of named, so the test does not depend on which row holds a
  // top grade. The ASSERT that follows protects the dereference when there is none.
  const auto top_grade = std::find_if(exl_cue_data.begin(), exl_cue_data.end(),
                                      [](const CueRow& row) { return row.rank >= 5; });
  ASSERT_NE(top_grade, exl_cue_data.end());
  const CueRow& top = *top_grade;
  struct Case {
    std::function<void(Ui&)> add;
    std::string shown;
    Rgb colour;
  };
  // The first two rows flip both flags together, so they fix the result of the pair and not the
  // share of each flag. The news prefix belongs to the beat and ranking kinds; cue and maintenance
  // notices go without it. A colour handed to AddNotice replaces the default of {196, 40, 55}.
  const Case cases[] = {
      {[](Ui& ui) { ui.AddNoticeABeatB("P1", "P2", true, true); },
       news + "[P1]" + strip.T("notice_beat_clear") + strip.T("notice_beat_1") + "[P2]" +
           strip.T("notice_beat_4"),
       {255, 113, 44}},
      {[](Ui& ui) { ui.AddNoticeABeatB("P1", "P2", false, false); },
       news + "[P1]" + strip.T("notice_beat_1") + "[P2]" + strip.T("notice_beat_2"),
       {46, 248, 231}},
      {[](Ui& ui) { ui.AddNoticeABeatBFinal("P1", "P2"); },
       news + "[P1]" + strip.T("notice_beat_1") + "[P2]" + strip.T("notice_beat_4"),
       {255, 113, 44}},
      {[](Ui& ui) { ui.AddNoticeAGetRank("Mei", 3); },
       news + "[Mei]" + strip.T("notice_ranking_1") + strip.T("arena_ranking_3") +
           strip.T("notice_ranking_2"),
       {46, 248, 231}},
      {[](Ui& ui) { ui.AddNoticeGetCue("Kofi", "cue_1"); },
       "[Kofi]" + strip.T("notice_getcue") + strip.T("name_cue_1") + " (C)",
       {244, 162, 32}},
      {[&](Ui& ui) { ui.AddNoticeGetCue("Kofi", top.name); },
       "[Kofi]" + strip.T("notice_getcue") + strip.T(top.ui_name) + " (SS)",
       {244, 162, 32}},
      {[](Ui& ui) { ui.AddNotice("notice_maintain"); }, strip.T("notice_maintain"), {196, 40, 55}},
      {[](Ui& ui) {
         ui.AddNotice("notice_maintain", platform::Rgba{0, 1, 0, 1});
       },
       strip.T("notice_maintain"),
       {0, 255, 0}},
      {[](Ui& ui) { ui.AddNoticeText("Nadia 147 🎱"); }, "Nadia 147 🎱", {196, 40, 55}},
      {[](Ui& ui) { ui.AddNoticeMaintain(10); },
       strip.T("notice_maintain_1") + "10" + strip.T("notice_maintain_2"),
       {255, 0, 0}},
      {[](Ui& ui) { ui.AddNoticeMaintain(2.5); },
       strip.T("notice_maintain_1") + "2.5" + strip.T("notice_maintain_2"),
       {255, 0, 0}},
  };
  for (const Case& c : cases) {
    c.add(strip.game.ui);
    // Compares the whole text, including how numbers are printed: 10 appears as "10" without
    // decimals and 2.5 keeps its fraction.
    EXPECT_EQ(strip.Shown(), c.shown);
    const platform::Rgba colour = strip.Colour();
    EXPECT_NEAR(colour.r * 255, c.colour.r, 1e-9) << c.shown;
    EXPECT_NEAR(colour.g * 255, c.colour.g, 1e-9) << c.shown;
    EXPECT_NEAR(colour.b * 255, c.colour.b, 1e-9) << c.shown;
    // Lets the notice run out so that the strip closes. Otherwise the next one would wait in the
    // queue and Shown would still give the old text.
    strip.Pass();
    EXPECT_EQ(strip.Windows(), Strings{}) << c.shown;
  }
}

// A cue the table does not know has no name or grade: its notice is dropped, with a log line, and
// the next one follows at once.
TEST(NoticeStrip, ANoticeOfAnUnknownCueIsDroppedAndTheNextFollows) {
  Strip strip;
  strip.game.ui.AddNoticeGetCue("Kofi", "cue_9999");
  EXPECT_EQ(strip.Windows(), Strings{}) << "nothing to show, so the strip stays closed";
  EXPECT_TRUE(strip.log.Has("cue_9999"));

  strip.game.ui.AddNoticeText("first");
  strip.game.ui.AddNoticeGetCue("Kofi", "cue_9999");
  strip.game.ui.AddNoticeText("after");
  // A single pass must lead from "first" to "after". If the dropped notice took up a turn of its
  // own, "after" would not be on show yet.
  strip.Pass();
  EXPECT_EQ(strip.Shown(), "after");
  strip.Pass();
  EXPECT_EQ(strip.Windows(), Strings{});
}

// A strip closed by someone else mid-pass must not swallow every later notice.
TEST(NoticeStrip, AStripClosedFromOutsideOpensAgainForTheNextNotice) {
  Strip strip;
  strip.game.ui.AddNoticeText("first");
  strip.game.ui.AddNoticeText("waiting");
  // Cuts "first" off in the middle of its pass. It is not shown again, but "waiting" stays in the
  // queue, and the open flag has to fall with the window so that the next notice opens the strip.
  strip.game.ui.Close("notice");
  EXPECT_FALSE(strip.page->m_bOpen);
  strip.game.ui.AddNoticeText("later");
  EXPECT_EQ(strip.Windows(), Strings{"notice"});
  EXPECT_EQ(strip.Shown(), "waiting") << "the oldest waiting notice comes first";
  strip.Pass();
  EXPECT_EQ(strip.Shown(), "later");
}

}  // namespace
}  // namespace game
