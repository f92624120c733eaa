// The mode hub and the city page on the real host and game, driven by real touches, with the
// network match service's lobby, the phone and the analytics in the test's hands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/codes.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/controls/carousel.h"
#include "game/ui/pages/city_page.h"
#include "platform/match_lobby.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// A network match service that keeps what the menus ask of its lobby.
class RecordingLobby final : public platform::NetMatch, public platform::MatchLobby {
 public:
  // The calls of a running match are accepted and dropped, so practice can really start on this
  // service. What the tests read is the list kept by the lobby methods below.
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return true; }
  void Shutdown() override {}

  // Each lobby call is kept as one line of words: city 4 with a desired score of 900 becomes
  // "level 4 900". The tests compare the whole list, so a call too many or in the wrong order
  // fails as well as one left out.
  void SetMatchLevel(int city, int desired_score) override {
    calls.push_back("level " + std::to_string(city) + " " + std::to_string(desired_score));
  }
  void ClearServerAndClient() override { calls.emplace_back("clear"); }
  void ResetLan() override { calls.emplace_back("reset lan"); }
  void CreateLanRoom(int city, const platform::RoomProfile& host) override {
    calls.push_back("room " + std::to_string(city) + " " + host.name);
  }
  void RequestLobbyRoomCount(std::string_view server, std::string_view channel) override {
    calls.push_back("rooms " + std::string(server) + " " + std::string(channel));
  }
  Strings calls;
};

// The device's bridge, keeping the ad requests.
class AdWatch final : public platform::PhoneBridge {
 public:
  // Holds a reference and owns nothing, so the device's bridge must outlive this object. In Menus
  // the host stands above it and does.
  explicit AdWatch(platform::PhoneBridge& device) : device_(device) {}
  // Notes the three ad events and then hands each event on, returning the device's own answer, so
  // the game acts as it would without the watch. Other events pass through unrecorded.
  bool Request(platform::SystemEvent event) override {
    using platform::SystemEvent;
    if (event == SystemEvent::SE_SHOW_INTER) ads.emplace_back("inter");
    if (event == SystemEvent::SE_SHOW_BANNER) ads.emplace_back("banner");
    if (event == SystemEvent::SE_HIDE_BANNER) ads.emplace_back("hide banner");
    return device_.Request(event);
  }
  Strings ads;

 private:
  platform::PhoneBridge& device_;
};

class EventLog final : public platform::Analytics {
 public:
  // An event without a value is kept as its bare name, such as "practice". A number is rounded and
  // added after a space, so a fee of 1000 gives "pk_lack_coin 1000" and not a string with
  // decimals.
  void Event(std::string_view name, const platform::Value& value) override {
    const double number = platform::AsNumber(value);
    events.push_back(std::string(name) +
                     (platform::IsAbsent(value) ? "" : " " + std::to_string(std::lround(number))));
  }
  Strings events;
};

// The changed assets go into a folder inside the data folder, so the destructor of Menus clears
// them away with the rest.
apps::HostOptions OptionsFor(const std::string& channel,
                             const std::vector<std::string_view>& left_out = {}) {
  apps::HostOptions options = test::DrivenOptions("modes-test", 3, channel);
  if (!left_out.empty()) test::LeaveOutPages(options, options.data_folder / "assets", left_out);
  return options;
}

// Builds the game's services from the host's, with the network, the phone and the analytics
// replaced. The list is filled by position, so it must follow the order of the members of
// Services: a new member there needs its place here.
platform::Services Rewired(platform::Services& s, platform::NetMatch& net,
                           platform::PhoneBridge& phone, platform::Analytics& analytics) {
  return {s.log,     s.clock, s.random,     s.storage,  phone,    s.remote,
          analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The real game started as the program starts it, its first pages closed again, and one of the
// menu pages open.
struct Menus : test::DriverChecks {
  // Brings the game to a quiet state for each test. The base class receives references to a driver
  // and host that are built later, so it may bind them but not use them while it is constructed.
  explicit Menus(const std::string& channel = "desktop",
                 const std::vector<std::string_view>& left_out = {})
      : DriverChecks(driver, host), options(OptionsFor(channel, left_out)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    // Today's tasks are under way, so the top bar has no new day to start.
    game.record_userdata.data.daily_task_time = options.virtual_now;
    // Starting the game may already have called the lobby, asked for ads or sent events. Emptying
    // the three logs last lets a test compare them whole, with just its own actions in them.
    lobby.calls.clear();
    phone.ads.clear();
    analytics.events.clear();
  }
  ~Menus() { std::filesystem::remove_all(options.data_folder); }

  // Whether a page of a later part of the game, not there yet, was asked for.
  bool AskedFor(const std::string& page) {
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    return std::find(all.begin(), all.end(), "page " + page) != all.end();
  }
  // Whether a page was opened, or asked for while it does not exist yet.
  bool Reached(const std::string& page) {
    const Strings windows = Windows(), dialogs = Dialogs();
    return AskedFor(page) || std::count(windows.begin(), windows.end(), page) > 0 ||
           std::count(dialogs.begin(), dialogs.end(), page) > 0;
  }
  // A child of a city's card, shown or not.
  platform::Control& Card(int city, const std::string& name) {
    return *City().m_item.at(city)->FindChild(name);
  }
  // The problems of the audit but the pages of other parts of the game, not there yet.
  Strings Problems() {
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    std::erase_if(problems, [](const std::string& p) { return p.starts_with("page "); });
    return problems;
  }
  // The menu mode is set first, so the page finds it on opening; the city page acts differently
  // for duels and LAN play. A failed wait ends this helper, not the test that called it, as ASSERT
  // does in any function.
  void Open(const std::string& page, int menu_mode = G_MODE_PK) {
    game.g_gamemodel = menu_mode;
    game.ui.OpenWindow(page);
    ASSERT_TRUE(driver.Run("until " + page + " 2")["ok"]) << page;
  }
  // Pages of the modes still to come, standing in blank, so that the hub's cards lead to them.
  void InstallLaterPages() {
    for (const char* page : {"minigames", "wifibox3", "in_out_room"}) host.Ui().AddPage(page, "");
  }
  // Inverts the level curve, where the experience needed grows with the square of the level: level
  // 5 takes 50 * 25 = 1250 points, level 12 takes 7200.
  void SetLevel(int level) { game.record_userdata.data.userinfo.exp = 50.0 * level * level; }
  CityPage& City() { return dynamic_cast<CityPage&>(game.ui.GetPage("level")->Script()); }
  // The city in front of the carousel, by its number from 1.
  int FrontCity() {
    auto* carousel = dynamic_cast<ListCircular*>(City().m_list->Script());
    return carousel->GetSelect() + 1;
  }
  // Turns the carousel to a city and lets it settle.
  void TurnTo(int city) {
    auto* carousel = dynamic_cast<ListCircular*>(City().m_list->Script());
    // Setting the position does not rely on a drag, so the test lands on exactly this city. The
    // layout is computed at once, and the short wait lets frames run before anything is tapped.
    carousel->SetPosition(city - 1);
    carousel->CalcLayout();
    Run("wait 0.1");
  }
  // The shown control of a name on the card in front: the one nearest the screen's middle.
  std::string Front(const std::string& name) {
    std::string best;
    double nearest = 1e9;
    for (int n = 1; n <= 3; ++n) {
      const std::string path = "level/" + name + "#" + std::to_string(n);
      const json found = Get(path);
      if (!found["ok"] || !found["visible"]) continue;
      const json rect = found["rect"];
      const double middle = rect[0].get<double>() + rect[2].get<double>() / 2;
      const double off = std::abs(middle - host.Ui().ScreenSize().x / 2);
      if (off < nearest) {
        nearest = off;
        best = path;
      }
    }
    return best;
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  RecordingLobby lobby;
  AdWatch phone{host.Services().phone};
  EventLog analytics;
  platform::Services services = Rewired(checked.Get(), lobby, phone, analytics);
  Game game{services};
  apps::Driver driver{host, game, 7};
};

// Two independent switches are crossed: playing offline greys the duel, while the android_check
// channel hides LAN play and the arena. Practice stays open in each of the four cases.
TEST(ModeHub, ButtonsFollowTheOfflineChoiceAndTheReviewBuild) {
  struct Case {
    const char* channel;
    bool offline;
    bool duel_enabled, lan_and_arena;
  };
  const Case cases[] = {
      {"desktop", false, true, true},
      {"desktop", true, false, true},
      {"android_check", false, true, false},
      {"android_check", true, false, false},
  };
  for (const Case& c : cases) {
    Menus menus(c.channel);
    // Set before the page opens, so the buttons are laid out for this choice.
    menus.game.g_offline = c.offline;
    menus.Open("gamemodel", G_MODE_LOCAL);
    const std::string label = std::string(c.channel) + (c.offline ? " offline" : "");
    EXPECT_TRUE(menus.Get("gamemodel/btn_model_pk")["visible"]) << label;
    EXPECT_EQ(menus.Get("gamemodel/btn_model_pk")["enabled"], c.duel_enabled) << label;
    EXPECT_EQ(menus.Get("gamemodel/st_model_offline")["visible"], c.offline) << label;
    EXPECT_EQ(menus.Get("gamemodel/btn_model_wifi")["visible"], c.lan_and_arena) << label;
    EXPECT_EQ(menus.Get("gamemodel/btn_model_arena")["visible"], c.lan_and_arena) << label;
    EXPECT_TRUE(menus.Get("gamemodel/btn_model_local")["enabled"]) << label;
    // A greyed button must also refuse the tap, with the hub still the one open window.
    if (!c.duel_enabled) {
      EXPECT_FALSE(menus.driver.Run("tap gamemodel/btn_model_pk")["ok"]) << label;
      EXPECT_EQ(menus.Windows(), Strings{"gamemodel"}) << label;
    }
    EXPECT_EQ(menus.Problems(), Strings{}) << label;
  }
}

TEST(ModeHub, AModeWhosePageIsNotInstalledIsGreyedAndLeadsNowhere) {
  const Strings modes = {"btn_model_minigame", "btn_model_wifi", "btn_model_arena"};
  Menus menus("desktop", {"minigames", "lan", "arena"});
  menus.Open("gamemodel", G_MODE_LOCAL);
  for (const std::string& mode : modes) {
    EXPECT_FALSE(menus.Get("gamemodel/" + mode)["enabled"]) << mode;
    EXPECT_FALSE(menus.driver.Run("tap gamemodel/" + mode)["ok"]) << mode;
  }
  EXPECT_EQ(menus.Windows(), Strings{"gamemodel"});
  // The refused taps must not have changed the mode either, since a later page would act on it.
  EXPECT_EQ(menus.game.g_gamemodel, G_MODE_LOCAL);

  // The counter-test: with the same three pages present, the same buttons are enabled, so it was
  // the absence that greyed them.
  Menus installed;
  installed.InstallLaterPages();
  installed.Open("gamemodel", G_MODE_LOCAL);
  for (const std::string& mode : modes)
    EXPECT_TRUE(installed.Get("gamemodel/" + mode)["enabled"]) << mode;
}

// The two questions are separate. The interstitial depends on the VIP level alone: 6 points are
// level 1 and still bring ads, 28 are level 2 and bring none. The gift needs both a reward that is
// due and one of the channels that show it here, so the same due reward opens it on android_my but
// not on desktop.
TEST(ModeHub, EachOpeningAsksForAnInterstitialBelowVipTwoAndTheLoginGiftOnItsChannels) {
  struct Case {
    const char* channel;
    double vip_points;
    bool login_due;
    bool inter, gift;
  };
  const Case cases[] = {
      {"desktop", 0, true, true, false},    // the gift opens elsewhere on this channel
      {"desktop", 28, true, false, false},  // VIP level 2: no ads
      {"android_my", 0, true, true, true},
      {"android_ck", 6, true, true, true},  // VIP level 1 still sees ads
      {"android_ck", 0, false, true, false},
      {"android_check", 0, true, true, false},
  };
  for (const Case& c : cases) {
    Menus menus(c.channel);
    menus.game.record_userdata.data.userinfo.vipexp = c.vip_points;
    menus.game.record_userdata.data.login.breward = c.login_due;
    menus.Open("gamemodel", G_MODE_LOCAL);
    const std::string label = std::string(c.channel) + " " + std::to_string(c.vip_points);
    EXPECT_EQ(menus.phone.ads, c.inter ? Strings{"inter"} : Strings{}) << label;
    EXPECT_EQ(menus.Reached("giftday"), c.gift) << label;
    // The gift dialog lies over the hub and would be in the way of the tap that follows.
    if (c.gift) menus.game.ui.Close("giftday");
    // A return from another page is an opening too.
    menus.Run("tap gamemodel/btn_model_pk");
    menus.Run("key 27");
    EXPECT_EQ(menus.Windows(), Strings{"gamemodel"}) << label;
    EXPECT_EQ(menus.phone.ads.size(), c.inter ? 4u : 1u) << "inter, banner, hide, inter";
  }
}

TEST(ModeHub, PracticeStartsInTheLastCitysRoomForNothingAndCallsNoPocket) {
  Menus menus;
  menus.game.channel.m_bcheck = false;
  // The hub opens in duel mode on purpose, so the change to practice mode can be seen.
  menus.Open("gamemodel", G_MODE_PK);
  const double coins = menus.game.currency.m_cash;
  menus.Run("tap gamemodel/btn_model_local");
  const GameMgr& mgr = menus.game.game_mgr;
  EXPECT_EQ(menus.game.g_gamemodel, G_MODE_LOCAL);
  EXPECT_EQ(mgr.m_mode, MODE_LOCAL);
  // The match carries city number 1 although its room is the scene of city 7, so the number must
  // not be used to find the room.
  EXPECT_EQ(mgr.m_level, 1);
  EXPECT_EQ(mgr.m_callMode, CALL_NONE) << "the seventh city calls every ball, practice none";
  EXPECT_EQ(mgr.m_level_data.scene, FindLevel(7)->scene);
  EXPECT_EQ(mgr.m_level_data.prize, 0);
  EXPECT_EQ(mgr.m_otherinfo.name, "Player2");
  EXPECT_EQ(mgr.m_otherinfo.head, 1);
  EXPECT_EQ(menus.analytics.events, Strings{"practice"});
  // The coins are compared after three seconds of play, so a fee taken late in the start would
  // show too.
  menus.Run("wait 3");
  EXPECT_EQ(menus.game.currency.m_cash, coins) << "practice is free";
  EXPECT_TRUE(menus.driver.Run("match")["running"]);

  // On the android_check channel the opponent of practice gets a Chinese name in place of
  // "Player2".
  Menus review("android_check");
  review.Open("gamemodel", G_MODE_PK);
  review.Run("tap gamemodel/btn_model_local");
  EXPECT_EQ(review.game.game_mgr.m_otherinfo.name, "玩家2");
}

// Starting in practice mode lets each row show a change of mode. A row with mode 0 expects
// practice mode to stay, as for the mini-games and the return button. The last field is the full
// list of lobby calls: LAN play resets, the arena asks for its rooms, and the others leave the
// lobby alone.
TEST(ModeHub, EachEntrySetsTheMenuModeAndLeadsOn) {
  struct Case {
    const char* button;
    int mode;  // the menu mode set, 0 for none
    const char* opens;
    Strings lobby;
  };
  const Case cases[] = {
      {"btn_model_pk", G_MODE_PK, "level", {}},
      {"btn_model_minigame", 0, "minigames", {}},
      {"btn_model_wifi", G_MODE_WIFI, "wifibox3", {"reset lan"}},
      {"btn_model_arena", G_MODE_ARENA, "in_out_room", {"rooms 127.0.0.1:28555 desktop"}},
      {"btn_return", 0, "mainmenu", {}},
  };
  for (const Case& c : cases) {
    Menus menus;
    menus.InstallLaterPages();
    menus.Open("gamemodel", G_MODE_LOCAL);
    // The address is put into the record before the tap, because the arena's request for rooms has
    // to carry it together with the channel.
    menus.game.record_userdata.data.serverip = "127.0.0.1:28555";
    menus.Run(std::string("tap gamemodel/") + c.button);
    EXPECT_EQ(menus.game.g_gamemodel, c.mode == 0 ? G_MODE_LOCAL : c.mode) << c.button;
    const Strings windows = menus.Windows();
    EXPECT_TRUE(menus.Reached(c.opens)) << c.button;
    // The hub gives way to the page it leads to and does not stay open beneath it.
    EXPECT_EQ(std::count(windows.begin(), windows.end(), "gamemodel"), 0) << c.button;
    EXPECT_EQ(menus.lobby.calls, c.lobby) << c.button;
  }
}

TEST(ModeHub, BackKeyReturnsAndDebugKeysSetTheServerWithoutSaving) {
  Menus menus("test");  // the window hands on keys other than back only on this channel
  menus.Open("gamemodel", G_MODE_LOCAL);
  const std::string saved = menus.game.record_userdata.data.serverip;
  // Keys are given by character code: 51 is the digit 3, 49 the digit 1, 84 the letter T. The
  // first sets a local server, the second goes back to the one from the configuration.
  menus.Run("key 51");
  EXPECT_EQ(menus.game.record_userdata.data.serverip, "127.0.0.1:28556");
  menus.Run("key 49");
  EXPECT_EQ(menus.game.record_userdata.data.serverip, menus.game.config.lobby_server);
  menus.Run("key 84");
  EXPECT_TRUE(menus.Reached("notice")) << "the samples go to the notice strip";
  menus.Run("key 27");
  EXPECT_EQ(menus.Windows(), (Strings{"mainmenu", "notice"})) << "the strip scrolls on over it";
}

// On opening, the carousel looks for the last city whose fee is below the purse and whose level is
// reached. With 401 coins the fee of 400 passes and city 2 comes to the front; with 400 it does
// not. The start button is less strict and accepts a purse equal to the fee.
TEST(CityPage, CarouselStopsAtTheLastCityStrictlyAffordableAndOpen) {
  struct Case {
    double coins;
    int level;
    int front;
  };
  const Case cases[] = {
      {401, 0, 2},  // more than the fee of 400
      {400, 0, 1},  // exactly the fee: no jump to it
      {50, 0, 1},   // none affordable: where it was
      {1e6, 0, 3},  // cities 4 and up need a player level
      {1e6, 8, 5},  // level 8 opens city 5 but not 6
      {1e6, 12, 7},
  };
  for (const Case& c : cases) {
    Menus menus;
    // Coins and level must be in place before the page opens, since the opening chooses the city.
    menus.game.currency.m_cash = c.coins;
    menus.SetLevel(c.level);
    menus.Open("level");
    EXPECT_EQ(menus.FrontCity(), c.front) << c.coins << " coins, level " << c.level;
  }
}

TEST(CityPage, CardsShowTheirCityAndLockWhatTheLevelDoesNotOpen) {
  Menus menus;
  menus.game.currency.m_cash = 1e6;
  // With a million coins the purse is no obstacle, so level 5 alone draws the line: city 4 is
  // open, city 5 is locked.
  menus.SetLevel(5);
  menus.Open("level");
  EXPECT_EQ(menus.Get("level/match")["symbol"], "lvtxt_0");
  menus.TurnTo(5);
  const std::string start = menus.Front("btn_startgame");
  // An empty path would make the checks below ask for nothing, so the test stops here if no start
  // button is shown.
  ASSERT_FALSE(start.empty());
  EXPECT_FALSE(menus.Get(start)["enabled"]) << "city 5 needs level 8";
  EXPECT_TRUE(menus.Get(menus.Front("jingqian3_3"))["visible"]);
  EXPECT_EQ(menus.Get(menus.Front("st_need_lv"))["text"], "8");
  EXPECT_EQ(menus.Get(menus.Front("st_fee"))["text"], "10000");
  EXPECT_EQ(menus.Get(menus.Front("st_reward"))["text"], "18000");
  EXPECT_EQ(menus.Get(menus.Front("text_levelname"))["symbol"], "lvtxt_5");
  EXPECT_EQ(menus.Get(menus.Front("ruler_samll"))["symbol"], "vstxt_6");
  EXPECT_EQ(menus.Get(menus.Front("pic_level"))["symbol"], "pool_lv5");
  EXPECT_FALSE(menus.driver.Run("tap " + start)["ok"]);

  menus.TurnTo(4);
  EXPECT_TRUE(menus.Get(menus.Front("btn_startgame"))["enabled"]) << "level 5 opens city 4";
  // City 5 is no longer in front, so these checks go through Card, which finds a card by its city
  // and not by its place on the screen.
  EXPECT_FALSE(menus.Card(4, "jingqian3_3").IsVisible());
  EXPECT_LT(menus.Card(5, "pic_level").Tint().r, 0.5) << "a locked city's picture is darkened";
  EXPECT_EQ(menus.Card(4, "pic_level").Tint(), platform::Rgba{});
  EXPECT_FALSE(menus.Card(4, "st_beginner").IsVisible());
  EXPECT_FALSE(menus.Card(4, "wuydx_1").IsVisible()) << "every city shows the guide line";
  menus.TurnTo(2);
  EXPECT_TRUE(menus.Card(2, "st_beginner").IsVisible()) << "a prize below 1000";

  menus.Run("tap " + menus.Front("btn_ruler"));
  EXPECT_EQ(menus.Dialogs(), Strings{"rulesdialog"});
  EXPECT_EQ(menus.Get("rulesdialog/st_ruler")["symbol"], "ruletxt_standard");
  EXPECT_EQ(menus.Problems(), Strings{});
}

// The guard covers cities 1 and 2 and compares strictly. A tier 1 player is stopped above 4000
// coins, a higher tier above 800: with 801 coins and a score of 1200, city 2 answers with the
// second warning, while 800 passes. City 3 has no guard, so the fee alone decides there: 1000
// coins cover it exactly and 999 lead to the shop.
TEST(CityPage, DuelStartPassesTheBeginnerGuardAndTheFeeCheckOrSaysWhy) {
  struct Case {
    double coins;
    double rank_score;  // tier 1 below 1100
    int city;
    const char* outcome;  // "vs", "shop" or the rules dialog's text
  };
  const Case cases[] = {
      {4001, 1000, 1, "warning_beginner"},
      {4001, 1000, 2, "warning_beginner"},
      {4000, 1200, 1, "warning_beginner_2"},  // exactly 4000 is no heavy purse
      {4000, 1000, 1, "vs"},                  // tier 1 may keep up to 4000
      {801, 1200, 2, "warning_beginner_2"},
      {800, 1200, 1, "vs"},   // exactly 800 does not stop the player
      {1000, 1200, 3, "vs"},  // the fee exactly covered; no guard above the beginner cities
      {999, 1000, 3, "shop"},
      {99, 1000, 1, "shop"},
  };
  for (const Case& c : cases) {
    Menus menus;
    menus.game.currency.m_cash = c.coins;
    menus.game.record_userdata.data.userinfo.rank_score = c.rank_score;
    menus.Open("level");
    // The opening has already turned the carousel by the purse, so the wanted city must be brought
    // to the front before its button is looked up.
    menus.TurnTo(c.city);
    const std::string label = std::to_string(c.coins) + " coins, city " + std::to_string(c.city);
    menus.Run("tap " + menus.Front("btn_startgame"));
    const std::string outcome = c.outcome;
    const GameMgr& mgr = menus.game.game_mgr;
    if (outcome == "vs") {
      EXPECT_TRUE(menus.Reached("vs")) << label;
      const Strings windows = menus.Windows();
      EXPECT_EQ(std::count(windows.begin(), windows.end(), "level"), 0) << label;
      EXPECT_EQ(mgr.m_mode, MODE_PK) << label;
      EXPECT_EQ(mgr.m_level, c.city) << label;
      EXPECT_EQ(mgr.m_level_data.fee, FindLevel(c.city)->fee) << label;
      EXPECT_EQ(menus.game.currency.m_cash, c.coins) << "the versus page takes the fee";
    } else if (outcome == "shop") {
      EXPECT_TRUE(menus.Reached("iapshop")) << label;
      EXPECT_TRUE(menus.Reached("jetonpack")) << label;
      EXPECT_EQ(menus.analytics.events,
                Strings{"pk_lack_coin " + std::to_string(FindLevel(c.city)->fee)})
          << label;
      EXPECT_EQ(menus.Windows(), Strings{"level"}) << label;
    } else {
      EXPECT_EQ(menus.Dialogs(), Strings{"rulesdialog"}) << label;
      EXPECT_EQ(menus.Get("rulesdialog/st_ruler")["symbol"], outcome) << label;
      EXPECT_EQ(menus.Windows(), Strings{"level"}) << label;
      // Mode 0 is that of a manager on which no match was set up, so the guard acted before
      // anything was prepared.
      EXPECT_EQ(mgr.m_mode, 0) << "nothing starts: " << label;
    }
  }
}

TEST(CityPage, EnteringADuelCityTellsTheSearchCountsTheAchievementAndSaves) {
  Menus menus;
  menus.game.currency.m_cash = 5000;
  menus.SetLevel(5);
  menus.Open("level");
  menus.TurnTo(4);
  menus.Run("tap " + menus.Front("btn_startgame"));
  const GameMgr& mgr = menus.game.game_mgr;
  EXPECT_EQ(mgr.m_mode, MODE_PK);
  EXPECT_EQ(mgr.m_callMode, CALL_8);
  EXPECT_EQ(menus.game.record_userdata.GetAchv("A_TOURNA_4").step, 1);
  // The whole list is this one call, so the search is told once. The expected score comes from the
  // same method the game offers, which must give the same answer for an unchanged record.
  EXPECT_EQ(menus.lobby.calls, Strings{"level 4 " + std::to_string(mgr.GetDesireRivalScore(4))});

  // The end of the tutorial comes in without a look at the fee, the level or the guard.
  Menus tutorial;
  tutorial.game.currency.m_cash = 0;
  tutorial.game.g_gamemodel = G_MODE_PK;
  auto* entry = tutorial.game.ui.Script<CityEntry>("level");
  ASSERT_NE(entry, nullptr);
  // The page has not been opened here, so the test prepares the city data itself before it enters.
  // With no coins at all the duel still starts, which shows that EnterLevel leaves the checks to
  // its caller.
  entry->InitLevelData();
  entry->EnterLevel(1);
  EXPECT_EQ(tutorial.game.game_mgr.m_mode, MODE_PK);
  EXPECT_TRUE(tutorial.Reached("vs"));
}

TEST(CityPage, LanPlayMakesARoomWithoutTheGuardAndLeavesTheSearchAlone) {
  Menus menus;
  // In a duel, 5000 coins in city 1 would be stopped by the beginner guard, so reaching the room
  // proves that LAN play passes it by.
  menus.game.currency.m_cash = 5000;
  menus.Open("level", G_MODE_WIFI);
  menus.TurnTo(1);
  menus.Run("tap " + menus.Front("btn_startgame"));
  const GameMgr& mgr = menus.game.game_mgr;
  EXPECT_EQ(mgr.m_mode, MODE_WIFI);
  const std::string name = menus.host.Services().identity.DisplayName();
  // One entry is the whole list: no "level" call went out, so the search for duel rivals was not
  // touched. The room and the player's record both take the name the device gives.
  EXPECT_EQ(menus.lobby.calls, Strings{"room 1 " + name});
  EXPECT_EQ(menus.game.record_userdata.data.userinfo.name, name);
  EXPECT_TRUE(menus.Reached("wifibox1"));
  EXPECT_EQ(menus.game.record_userdata.GetAchv("A_TOURNA_1").step, 0) << "duels only";

  Menus poor;
  // Too little for the first city. LAN play drops the guard but keeps the fee check, and the shop
  // opens without the event a duel would send.
  poor.game.currency.m_cash = 10;
  poor.Open("level", G_MODE_WIFI);
  poor.TurnTo(1);
  poor.Run("tap " + poor.Front("btn_startgame"));
  EXPECT_TRUE(poor.Reached("iapshop"));
  EXPECT_EQ(poor.analytics.events, Strings{}) << "no lack-of-coins event in LAN play";
  poor.Run("key 27");
  EXPECT_EQ(poor.lobby.calls, Strings{}) << "leaving LAN play keeps the service's state";
}

// Opening the duel page shows the banner. Leaving it clears the search, hides the banner and opens
// the hub, whose own interstitial comes last. The lists are compared whole, so the order counts.
TEST(CityPage, LeavingADuelClearsTheSearchAndHidesTheBanner) {
  Menus menus;
  menus.Open("level");
  EXPECT_EQ(menus.phone.ads, Strings{"banner"});
  menus.Run("tap level/btn_return");
  EXPECT_EQ(menus.Windows(), Strings{"gamemodel"});
  EXPECT_EQ(menus.lobby.calls, Strings{"clear"});
  EXPECT_EQ(menus.phone.ads, (Strings{"banner", "hide banner", "inter"}));
}

// This rule differs from the one at opening: with 401 coins the page opens on city 2, but
// ScrollToCity goes to city 3. Cities 1 and 2 are raised to 3 even when the purse does not cover
// the third, as with 101 coins.
TEST(CityPage, ScrollToCitySkipsTheBeginnerCitiesAndStaysWhenNothingIsAffordable) {
  struct Case {
    double coins;
    int before, after;
  };
  const Case cases[] = {
      {101, 7, 3},  // only the first city affordable: the third
      {401, 7, 3},
      {1001, 1, 3},
      {10, 5, 5},  // nothing affordable: where it was
  };
  for (const Case& c : cases) {
    Menus menus;
    menus.SetLevel(12);
    menus.Open("level");
    menus.TurnTo(c.before);
    // The purse changes after the page is open and turned, so the movement comes from ScrollToCity
    // and not from the opening. Level 12 opens the cities, leaving the coins to decide.
    menus.game.currency.m_cash = c.coins;
    menus.City().ScrollToCity();
    EXPECT_EQ(menus.FrontCity(), c.after) << c.coins;
  }
}

}  // namespace
}  // namespace game
