// The reward popups on the real host and game with the virtual clock, driven by real touches:
// the timed free coins, the automatic ads, the promoted games' install rewards, the picture
// dialog and the gain popup.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/reward_pages.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using platform::SystemEvent;
using Strings = std::vector<std::string>;

// The tests fill it by position, so the order of the fields counts: {"crystal", 30, false, true}
// is a reward of 30 crystals, not yet paid, for a game already installed.
struct PromotedGame {
  std::string kind = "gold";
  double value = 100;
  bool paid = false;
  bool installed = false;
};

// Remote settings that also promote games, keeping what the pages asked of the service.
class Promotions final : public platform::RemoteSettings, public PromotedGames {
 public:
  // Settings are kept under "section/key". A missing one gives nullopt, which is not the same as a
  // stored 0; one test tries both.
  std::optional<double> Number(std::string_view section, std::string_view key) const override {
    const auto it = numbers.find(std::string(section) + "/" + std::string(key));
    if (it == numbers.end()) return std::nullopt;
    return it->second;
  }
  int MoreGameCount() const override { return static_cast<int>(games.size()); }
  // Places count from 0, while the rows on the pages count from 1. at() throws on a place outside
  // the list, and the returned view is good only until the games change.
  std::string_view RewardKind(int place) const override { return games.at(place).kind; }
  double RewardValue(int place) const override { return games.at(place).value; }
  bool RewardPaid(int place) const override { return games.at(place).paid; }
  bool Installed(int place) const override { return games.at(place).installed; }
  void OpenInstallPage(int place) override { opened.push_back(place); }
  // Marking and saving are kept apart: this changes the flag alone, and saves counts how often the
  // page asked for the flags to be stored.
  void MarkRewardPaid(int place) override { games.at(place).paid = true; }
  void SaveRewards() override { ++saves; }

  // The setting starts at 1 so that the free coins are on offer; tests that want only the games'
  // rows clear the map.
  std::map<std::string, double> numbers{{"dif/time_gift", 1}};
  std::vector<PromotedGame> games;
  std::vector<int> opened;
  int saves = 0;
};

// The device's bridge with the video's readiness in the test's hands; it keeps every request.
class Bridge final : public platform::PhoneBridge {
 public:
  explicit Bridge(platform::PhoneBridge& device) : device_(device) {}
  bool Request(SystemEvent event) override {
    // The request is noted before it is answered, so refused ones count as well.
    requests.push_back(event);
    if (event == SystemEvent::SE_VIDEO_AVAILABLE) return video_ready;
    if (event == SystemEvent::SE_VIDEO) return false;  // no sheet: the test grants by hand
    // What the test does not decide itself still reaches the real device's bridge, which has to
    // outlive this object.
    return device_.Request(event);
  }
  int Count(SystemEvent event) const {
    int n = 0;
    for (SystemEvent e : requests) n += e == event ? 1 : 0;
    return n;
  }
  bool video_ready = true;
  std::vector<SystemEvent> requests;

 private:
  platform::PhoneBridge& device_;
};

class Analytics final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value& value) override {
    // An event without a value is kept as its bare name, one with a value as name, space and
    // number, for example "free_coin 50".
    events.push_back(std::string(name) + (platform::IsAbsent(value) ? "" : " " + Text(value)));
  }
  static std::string Text(const platform::Value& value) {
    const double n = platform::AsNumber(value);
    // to_string writes six decimals, so 50 first reads "50.000000". Cutting the zeros leaves "50."
    // and then the point goes too, while 57.5 stops at "57.5". The point is always met before the
    // zeros of the whole part, so 50 cannot shrink to 5.
    std::string text = std::to_string(n);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  Strings events;
};

apps::HostOptions OptionsFor(const std::string& channel) {
  return test::DrivenOptions("rewards-test", 3, channel);
}

platform::Services With(platform::Services& s, platform::RemoteSettings& remote,
                        platform::PhoneBridge& phone, platform::Analytics& analytics) {
  // The list goes by position, so it has to keep the order in which Services declares its members.
  // The three parameters take the places of the host's own phone, remote settings and analytics,
  // and the rest is passed on as it is.
  return {s.log,     s.clock, s.random,     s.storage,  phone,    remote,
          analytics, s.audio, s.camera,     s.identity, s.server, s.net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real host and game, started as the player's program starts them, on the menu; the
// promotions, the video's readiness and the analytics are the test's.
struct Rewards : test::DriverChecks {
  // As the base comes before the members, driver and host are only names for objects still to be
  // built at this point.
  explicit Rewards(const std::string& channel = "desktop")
      : DriverChecks(driver, host), options(OptionsFor(channel)) {
    game.Init();
    game.OnLoaded();
  }
  ~Rewards() { std::filesystem::remove_all(options.data_folder); }

  std::string Text(const std::string& control) { return Get(control)["text"]; }
  bool Visible(const std::string& control) { return Get(control)["visible"]; }
  bool Enabled(const std::string& control) { return Get(control)["enabled"]; }
  // Opens the free-reward popup as its openers do.
  void OpenFree() {
    // The purpose is set before the popup opens, as it is already wanted while the page is being
    // opened.
    game.g_video = "free";
    game.ui.OpenDialog("pop_main");
    Run("until pop_main 2");
  }
  bool Has(const std::string& event) {
    // Compares whole entries, so "free_coin" alone does not find "free_coin 50".
    return std::find(analytics.events.begin(), analytics.events.end(), event) !=
           analytics.events.end();
  }

  // The order is part of the set-up: services is put together from checked and the three test
  // objects, and game runs on services until it is destroyed, before them.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Promotions promotions;
  Bridge phone{host.Services().phone};
  Analytics analytics;
  platform::Services services = With(checked.Get(), promotions, phone, analytics);
  Game game{services};
  apps::Driver driver{host, game, 7};
};

TEST(RewardPopups, FreeCoinsWaitFiveMinutesFromStartUpAndAgainAfterEachTaking) {
  Rewards rewards;
  rewards.OpenFree();
  EXPECT_FALSE(rewards.Enabled("pop_main/btn_get_reward"));
  // The wait is 300 seconds and already runs while the game starts, so a little of it is gone when
  // the popup first opens.
  EXPECT_EQ(rewards.Text("pop_main/st_time"), "0:04:59") << "counting from start-up";
  EXPECT_EQ(rewards.Text("pop_main/st_reward_value"), "50");
  rewards.Run("key 27");
  EXPECT_EQ(rewards.Dialogs(), Strings{});

  rewards.Run("wait 300");  // the countdown runs with the popup closed too
  rewards.OpenFree();
  EXPECT_TRUE(rewards.Enabled("pop_main/btn_get_reward"));
  // When the wait is over, the same control shows a text id in place of the remaining time.
  EXPECT_EQ(rewards.Get("pop_main/st_time")["symbol"], "pop_adtext4");
  const double coins = rewards.game.currency.m_cash;
  // One tap pays the coins, opens the popup that shows the amount, sends both events and starts
  // the next wait.
  rewards.Run("tap pop_main/btn_get_reward");
  EXPECT_EQ(rewards.game.currency.m_cash, coins + 50);
  EXPECT_EQ(rewards.Dialogs(), (Strings{"pop_main", "pop_get"}));
  EXPECT_EQ(rewards.Text("pop_get/text_pop_get_value"), "50");
  EXPECT_EQ(rewards.Get("pop_get/icon_pop_get_type")["symbol"], "pop_adgold");
  EXPECT_TRUE(rewards.Has("btn_free"));
  EXPECT_TRUE(rewards.Has("free_coin 50"));

  rewards.Run("tap pop_get/btn_pop_get_ok");
  rewards.Run("wait 0.5");
  EXPECT_FALSE(rewards.Enabled("pop_main/btn_get_reward")) << "taken once a wait";
  EXPECT_EQ(rewards.Text("pop_main/st_time"), "0:04:59");
  rewards.Run("tap pop_main/btn_pop_close");
  // With the half second above, 298 seconds stay just short of the 300 and the next two go past
  // them. The time then has to stand at exactly 0 and not run on below it.
  rewards.Run("wait 298");
  EXPECT_GT(rewards.game.g_pop_data[0].time, 0);
  rewards.Run("wait 2");
  EXPECT_DOUBLE_EQ(rewards.game.g_pop_data[0].time, 0);
}

TEST(RewardPopups, FreeCoinsFollowTheVipLevelWhetherItsPeriodRunsOrNot) {
  struct Case {
    double vipexp;
    bool active;
    double coins;
    const char* shown;
  };
  // The base of 50 grows with the level: 28 points add 15 percent and give 57.5, 700 points add 40
  // percent and give 70. The second case has the period switched off and still gets its bonus.
  const Case cases[] = {{0, false, 50, "50"}, {28, false, 57.5, "57.5"}, {700, true, 70, "70"}};
  for (const Case& c : cases) {
    Rewards rewards;
    rewards.game.record_userdata.data.userinfo.vipexp = c.vipexp;
    rewards.game.record_userdata.data.bactive_vip = c.active;
    // Ends the wait at once, so the button can be tapped without moving the clock by five minutes.
    rewards.game.g_pop_data[0].time = 0;
    rewards.OpenFree();
    const double coins = rewards.game.currency.m_cash;
    rewards.Run("tap pop_main/btn_get_reward");
    EXPECT_DOUBLE_EQ(rewards.game.currency.m_cash, coins + c.coins) << c.vipexp;
    EXPECT_EQ(rewards.Text("pop_get/text_pop_get_value"), c.shown) << c.vipexp;
    // The event carries 50 even when 57.5 or 70 coins were paid, so the figures sent out do not
    // vary with the VIP level.
    EXPECT_TRUE(rewards.Has("free_coin 50")) << "the base amount goes out, " << c.vipexp;
  }
}

TEST(RewardPopups, TheRemoteSettingHidesTheFreeCoinsButNotTheGames) {
  // A setting that is absent and one that is 0 must both hide the free coins.
  for (const bool setting_given : {false, true}) {
    Rewards rewards;
    if (setting_given) {
      rewards.promotions.numbers["dif/time_gift"] = 0;
    } else {
      rewards.promotions.numbers.clear();
    }
    rewards.OpenFree();
    EXPECT_FALSE(rewards.Visible("pop_main/win_reward")) << setting_given;
    EXPECT_TRUE(rewards.Visible("pop_main/txt_pop_empty")) << "the empty list says so";
    rewards.Run("key 27");

    // The games are added while the popup is closed, and the next opening picks them up. The empty
    // notice depends on the games alone, so it goes although the free coins stay hidden.
    rewards.promotions.games = {{"gold", 100, false, false}};
    rewards.OpenFree();
    EXPECT_TRUE(rewards.Visible("pop_main/bkg_pop_get_reward#1"));
    EXPECT_FALSE(rewards.Visible("pop_main/txt_pop_empty"));
  }
}

TEST(RewardPopups, OpenTimeStartsAVideoOrElseAnInterstitialEveryTwoMinutes) {
  Rewards rewards;
  rewards.OpenFree();
  EXPECT_TRUE(rewards.Enabled("pop_main/btn_pop_watch_video"));
  rewards.Run("wait 100");
  rewards.Run("key 27");
  rewards.Run("wait 60");  // closed time does not count
  rewards.OpenFree();
  // Only open time adds up: 100 + 19 = 119 seconds, still under the 120. The two seconds after the
  // check bring the video, and the 60 spent closed would have brought it long before.
  rewards.Run("wait 19");
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_VIDEO), 0);
  rewards.Run("wait 2");
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_VIDEO), 1);
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_SHOW_INTER), 0);

  rewards.phone.video_ready = false;
  // The count begins again after an ad, so another 121 open seconds are needed. With no video
  // ready the turn goes to the interstitial, and the number of videos stays at one.
  rewards.Run("wait 121");
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_VIDEO), 1);
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_SHOW_INTER), 1);
  EXPECT_FALSE(rewards.Enabled("pop_main/btn_pop_watch_video"));

  // Opening the popup again asks for the video's readiness afresh, so the button must come up
  // disabled and not only turn so while the page is open.
  rewards.Run("key 27");
  rewards.OpenFree();
  EXPECT_FALSE(rewards.Enabled("pop_main/btn_pop_watch_video")) << "no video at hand";
}

TEST(RewardPopups, WatchingAVideoAsksForOneAndTheConsolePaysIt) {
  Rewards rewards;
  rewards.OpenFree();
  rewards.Run("tap pop_main/btn_pop_watch_video2");
  EXPECT_EQ(rewards.phone.Count(SystemEvent::SE_VIDEO), 1);
  EXPECT_TRUE(rewards.Has("btn_free"));
  const double coins = rewards.game.currency.m_cash;
  // The bridge refused to show a video, so the coins can come only from this command, which
  // reports one as watched to its end.
  rewards.Run("console video");
  EXPECT_EQ(rewards.game.currency.m_cash, coins + 40);
  EXPECT_EQ(rewards.Dialogs(), (Strings{"pop_main", "getbox"}));
}

TEST(RewardPopups, AnInstalledGamesRewardIsPaidOnceAndItsRowGoes) {
  Rewards rewards;
  // Without the setting the free coins are hidden, and the list holds nothing but the games' rows.
  rewards.promotions.numbers.clear();
  rewards.promotions.games = {{"crystal", 30, false, true}, {"gold", 500, false, false}};
  rewards.OpenFree();
  EXPECT_EQ(rewards.Get("pop_main/adtext5_1#1")["symbol"], "pop_adtext_get");
  EXPECT_EQ(rewards.Get("pop_main/adtext5_1#2")["symbol"], "pop_install");
  EXPECT_EQ(rewards.Get("pop_main/icon_install_reward_type#1")["symbol"], "pop_addia");
  EXPECT_EQ(rewards.Text("pop_main/text_install_reward_value#2"), "500");

  const double crystals = rewards.game.currency.m_crystal;
  // The game is installed, so the tap pays instead of opening the install page. The reward must be
  // marked as paid and saved once, or it could be collected again.
  rewards.Run("tap pop_main/btn_pop_get_reward#1");
  EXPECT_EQ(rewards.game.currency.m_crystal, crystals + 30);
  EXPECT_TRUE(rewards.promotions.games[0].paid);
  EXPECT_EQ(rewards.promotions.saves, 1);
  EXPECT_EQ(rewards.Dialogs(), (Strings{"pop_main", "getbox", "pop_get"}));
  EXPECT_EQ(rewards.Text("pop_get/text_pop_get_value"), "30");
  EXPECT_EQ(rewards.Get("pop_get/icon_pop_get_type")["symbol"], "pop_addia");
  // The two popups lie one over the other and the back key closes only the top one, so it takes
  // two presses to reach the list.
  rewards.Run("key 27");
  rewards.Run("key 27");
  EXPECT_EQ(rewards.Get("pop_main/adtext5_1#1")["symbol"], "pop_install") << "one row left";
  // Get can be asked for a control that is not there; its answer then has ok set to false.
  EXPECT_FALSE(rewards.Get("pop_main/adtext5_1#2")["ok"]);

  const double coins = rewards.game.currency.m_cash;
  rewards.Run("tap pop_main/bkg_pop_get_reward#1");  // the row itself, not yet installed
  // Rows and places part once a paid game has left the list: the row is now number 1, but the game
  // keeps place 1, the second from 0, and the page has to ask for that one.
  EXPECT_EQ(rewards.promotions.opened, std::vector<int>{1});
  EXPECT_EQ(rewards.game.currency.m_cash, coins) << "paid only once installed";
  EXPECT_EQ(rewards.Dialogs(), Strings{"pop_main"});
}

TEST(RewardPopups, OnWp8TheVisitToTheInstallPagePaysAtOnce) {
  Rewards rewards("wp8");
  rewards.promotions.numbers.clear();
  // Neither game is installed, so on other channels a tap would pay nothing yet. The first one has
  // no reward, for the case further down.
  rewards.promotions.games = {{"gold", 0, false, false}, {"gold", 200, false, false}};
  rewards.OpenFree();
  const double coins = rewards.game.currency.m_cash;
  // Here the tap both opens the install page and pays the 200, without waiting for the game to be
  // installed.
  rewards.Run("tap pop_main/btn_pop_get_reward#2");
  EXPECT_EQ(rewards.promotions.opened, std::vector<int>{1});
  EXPECT_EQ(rewards.game.currency.m_cash, coins + 200);
  EXPECT_EQ(rewards.Dialogs(), (Strings{"pop_main", "getbox", "pop_get"}));
  rewards.Run("key 27");
  rewards.Run("key 27");

  // A reward of 0 still goes through the gain popup, which reads 0, but pop_get is left out. The
  // row counts as paid and goes like the other.
  rewards.Run("tap pop_main/btn_pop_get_reward#1");  // no reward to show
  EXPECT_EQ(rewards.Dialogs(), (Strings{"pop_main", "getbox"}));
  EXPECT_EQ(rewards.Text("getbox/st_getcount"), "0");
  rewards.Run("key 27");
  EXPECT_FALSE(rewards.Get("pop_main/bkg_pop_get_reward#1")["ok"]) << "every row is gone";
  EXPECT_TRUE(rewards.Visible("pop_main/txt_pop_empty"));
}

TEST(RewardPopups, ADragOnARowScrollsTheListAndTapsNothing) {
  Rewards rewards;
  // All five are installed and unpaid, so a drag taken for a tap would pay coins and open popups,
  // and the checks below would see it.
  rewards.promotions.games.assign(5, PromotedGame{"gold", 100, false, true});
  rewards.OpenFree();
  const double coins = rewards.game.currency.m_cash;
  const double before = rewards.Get("pop_main/bkg_pop_get_reward#2")["rect"][1];
  rewards.Run("drag pop_main/bkg_pop_get_reward#2 0 120 0.3");
  rewards.Run("wait 1");
  const double after = rewards.Get("pop_main/bkg_pop_get_reward#2")["rect"][1];
  // The y of a rect grows upwards, so an upward drag makes it larger. Only 40 of the 120 are asked
  // for, which leaves room for how the list starts to move and settles.
  EXPECT_GT(after, before + 40) << "the rows moved up with the finger";
  EXPECT_EQ(rewards.game.currency.m_cash, coins);
  EXPECT_EQ(rewards.Dialogs(), Strings{"pop_main"});
}

TEST(RewardPopups, PictureDialogBrowsesFromTheLastGameAndPaysNothing) {
  Rewards rewards;
  rewards.promotions.games.assign(3, PromotedGame{"gold", 100, false, true});
  rewards.game.ui.OpenDialog("pop_pic");
  rewards.Run("until pop_pic 2");
  const auto shown = [&] { return rewards.Get("pop_pic/image_tolvask_game")["symbol"]; };
  EXPECT_EQ(shown(), "_game_image_2");
  EXPECT_EQ(rewards.Get("pop_pic/pop_pic_game_name")["symbol"], "_game_tile_2");
  // The next button counts down and wraps from place 0 to the last one, and the previous button
  // counts up and wraps the other way. Both rounds end on place 2, which the install checks below
  // rely on.
  for (const char* expected : {"_game_image_1", "_game_image_0", "_game_image_2"}) {
    rewards.Run("tap pop_pic/btn_pop_pic_next");
    EXPECT_EQ(shown(), expected);
  }
  for (const char* expected : {"_game_image_0", "_game_image_1", "_game_image_2"}) {
    rewards.Run("tap pop_pic/btn_pop_pic_prev");
    EXPECT_EQ(shown(), expected);
  }
  const double coins = rewards.game.currency.m_cash;
  // Both the button and the picture lead to the install page of the game on show. The games here
  // are installed with unpaid rewards, so this also proves that the dialog never pays them.
  rewards.Run("tap pop_pic/btn_pop_pic_install");
  rewards.Run("tap pop_pic/btn_pop_image");
  EXPECT_EQ(rewards.promotions.opened, (std::vector<int>{2, 2}));
  EXPECT_EQ(rewards.game.currency.m_cash, coins);
  EXPECT_FALSE(rewards.promotions.games[2].paid);
  rewards.Run("key 27");
  EXPECT_EQ(rewards.Dialogs(), Strings{});

  // With no games there is no last one to begin with, so the dialog has to close itself while it
  // is being opened.
  rewards.promotions.games.clear();
  rewards.game.ui.OpenDialog("pop_pic");
  EXPECT_EQ(rewards.Dialogs(), Strings{}) << "nothing to show closes at once";
}

TEST(RewardPopups, GainPopupShowsTheLastGrantAndTheBackKeyClosesIt) {
  Rewards rewards;
  // Both grants come before the clock moves. The second opens the popup again over the first, so a
  // single page remains and it shows the 1888 coins.
  rewards.game.currency.AddCrystal(12, true);
  rewards.game.currency.AddCash(1888, true);
  rewards.Run("until getbox 2");
  EXPECT_EQ(rewards.Dialogs(), Strings{"getbox"}) << "one page, opened again";
  EXPECT_EQ(rewards.Get("getbox/type_currency")["symbol"], "bar_gold");
  EXPECT_EQ(rewards.Text("getbox/st_getcount"), "1888");
  // The popup is still open here, and a further grant must change its picture and number at once,
  // with no time passing before the checks.
  rewards.game.currency.AddCrystal(5, true);
  EXPECT_EQ(rewards.Get("getbox/type_currency")["symbol"], "bar_dia");
  EXPECT_EQ(rewards.Text("getbox/st_getcount"), "5");
  rewards.Run("key 27");
  EXPECT_EQ(rewards.Dialogs(), Strings{});
}

}  // namespace
}  // namespace game
