// The LAN room browser and the waiting room on the real host and game with the virtual clock,
// driven by real touches, with the rooms on the network played by the test: the discovery clock,
// the rows and the rooms left out, the join and its shortfall, the seats, the start with its fee,
// and the ways back.

#include "game/ui/pages/lan_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/ui/pages/versus_stakes.h"
#include "platform/lan_rooms.h"
#include "platform/match_lobby.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The network match service with the rooms on the network in the test's hands: it keeps every
// request and answers from the rooms and the users the test sets.
class FakeLan final : public platform::NetMatch,
                      public platform::LanRooms,
                      public platform::MatchLobby {
 public:
  // Play within a match is not examined here, so these drop their arguments and leave nothing in
  // calls.
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view) override {}
  void StartPeerMessages() override {}
  bool IsHost() const override { return host; }
  void Shutdown() override {}

  // Counted apart from calls: the browser repeats this request as time passes, and entries for it
  // would upset the exact comparisons of calls.
  void DiscoverRooms() override { ++discoveries; }
  int RoomCount() const override { return static_cast<int>(rooms.size()); }
  // Positions start at zero. The range is checked before the cast, since -1 would turn into a huge
  // index; outside the range the caller's record is left as it was.
  bool FillRoom(int position, platform::LanRoomRecord& room) const override {
    if (position < 0 || position >= RoomCount()) return false;
    room = rooms[static_cast<std::size_t>(position)];
    return true;
  }
  // Only records the request. No room is entered and no answer comes by itself: the tests send the
  // events that accept or refuse the join.
  void JoinLanRoom(int position, const platform::RoomProfile& profile) override {
    calls.push_back("join " + std::to_string(position) + " " + profile.name);
  }
  // Returns false and leaves the record alone when the test has put the player in no room.
  bool CurrentRoom(platform::LanRoomRecord& room) const override {
    if (!in_room) return false;
    room = current;
    return true;
  }
  int UserCount() const override { return static_cast<int>(users.size()); }
  // Place 0 is the first seat, which the waiting room shows in text_player_name0.
  bool FillUser(int place, platform::LanUserRecord& user) const override {
    if (place < 0 || place >= UserCount()) return false;
    user = users[static_cast<std::size_t>(place)];
    return true;
  }
  void StartMatch() override { calls.emplace_back("start"); }
  void CloseRoom() override { calls.emplace_back("close room"); }
  void LeaveRoom() override { calls.emplace_back("leave room"); }

  void SetMatchLevel(int, int) override {}
  void ClearServerAndClient() override {}
  void ResetLan() override { calls.emplace_back("reset lan"); }
  // The new room holds its host alone, as the service makes it.
  void CreateLanRoom(int city, const platform::RoomProfile& owner) override {
    // Besides recording the call, this sets the state that the waiting room reads next: one user
    // of two seats, with this device as the host. The later count of users comes from the users
    // list and not from this record.
    calls.push_back("create " + std::to_string(city) + " " + owner.name);
    current = {"room", city, 1, 2};
    users = {{owner.name, owner.head}};
    host = true;
  }
  void RequestLobbyRoomCount(std::string_view, std::string_view) override {}

  // Kept in the order made and compared whole, so an unexpected or repeated request fails a test
  // just as a missing one does.
  Strings calls;
  int discoveries = 0;
  std::vector<platform::LanRoomRecord> rooms;
  std::vector<platform::LanUserRecord> users;
  platform::LanRoomRecord current;
  bool in_room = true;
  bool host = true;
};

// Keeps the names of the events in order and drops their values; the names are copied because a
// string_view does not own its text.
class EventLog final : public platform::Analytics {
 public:
  void Event(std::string_view name, const platform::Value&) override { events.emplace_back(name); }
  Strings events;
};

// Copies the service table with the network and the analytics replaced. The entries are given by
// position, so they have to follow the order in which Services declares them. The two replacements
// are referred to, not copied, and must outlive the game.
platform::Services Rewired(platform::Services& s, platform::NetMatch& net,
                           platform::Analytics& analytics) {
  return {s.log,     s.clock, s.random,     s.storage,  s.phone,  s.remote,
          analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,   s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

// The level is the number of the room's city. Nothing is checked, so the tests can also make rooms
// with impossible counts.
platform::LanRoomRecord Room(std::string title, int level, int count, int total = 2) {
  return {std::move(title), level, count, total};
}

// The real game after start-up with its first pages closed again, on LAN play's menu mode.
struct Lan : test::DriverChecks {
  explicit Lan(const std::string& language = "en")
      : DriverChecks(driver, host),
        options(test::DrivenOptionsIn(test::NewFolder("lan-test"), 11, "desktop", language)) {
    game.Init();
    game.OnLoaded();
    // Start-up opens pages of its own; with them closed, Windows() lists just what a test has
    // opened.
    game.ui.CloseAll();
    game.record_userdata.data.bTutorial = true;
    game.record_userdata.data.daily_task_time = options.virtual_now;
    game.g_gamemodel = G_MODE_WIFI;
    // Start-up may have used the network already. Clearing the records lets each test count from
    // zero.
    net.calls.clear();
    net.discoveries = 0;
  }
  ~Lan() { std::filesystem::remove_all(options.data_folder); }

  // A failed assertion here returns from this helper only and not from the calling test, which
  // goes on with its next line.
  void Open(const std::string& page) {
    game.ui.OpenWindow(page);
    ASSERT_TRUE(driver.Run("until " + page + " 2")["ok"]) << page;
  }
  // Returns what the UI answered to the event, then lets 0.3 seconds pass so that pages it opens
  // or closes have settled. Tests that measure time must take this wait into account.
  int Desktop(const std::string& event, const platform::Value& p0 = {}) {
    const int handled = host.Ui().SendDesktopEvent(event, p0, {});
    driver.Run("wait 0.3");
    return handled;
  }
  std::string Text(const std::string& control) { return Get(control)["text"].get<std::string>(); }
  std::string Symbol(const std::string& control) {
    return Get(control)["symbol"].get<std::string>();
  }
  bool Visible(const std::string& control) { return Get(control)["visible"].get<bool>(); }
  bool Enabled(const std::string& control) { return Get(control)["enabled"].get<bool>(); }
  bool IsOpen(const std::string& page) { return game.ui.IsOpen(page); }
  double Now() { return host.Services().clock.SteadySeconds(); }
  // Frames until `done` holds; the seconds it took, or -1 after `limit`.
  template <typename Done>
  double SecondsUntil(Done done, double limit) {
    // Measured on the virtual clock and only between frames, so a result can be up to a frame
    // late. A condition that already holds gives 0, and the -1 of a timeout fails any comparison
    // with a positive time.
    const double start = Now();
    while (!done()) {
      if (Now() - start > limit) return -1;
      driver.Frame();
    }
    return Now() - start;
  }
  // A page that was opened, or asked for while the game does not hold it yet.
  bool Reached(const std::string& page) {
    // The audit lists a page that was asked for but is not there as "page" and its name. Otherwise
    // the page must be held before it is asked whether it is open.
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    return std::find(all.begin(), all.end(), "page " + page) != all.end() ||
           (host.Ui().HasPage(page) && IsOpen(page));
  }
  // The rows of the browser that are shown, by their room titles.
  Strings ShownTitles() {
    // Rows are numbered from 1. The first row that does not exist ends the search, while a hidden
    // one is only skipped, because rows no longer needed stay on the page.
    Strings titles;
    for (int n = 1; n <= 8; ++n) {
      const json row = Get("wifibox3/text_player_name#" + std::to_string(n));
      if (!row["ok"]) break;
      if (row["visible"]) titles.push_back(row["text"].get<std::string>());
    }
    return titles;
  }

  // The order matters here too: the network and analytics fakes come before the service table that
  // refers to them, and the table before the game that is built on it.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  FakeLan net;
  EventLog analytics;
  platform::Services services = Rewired(checked.Get(), net, analytics);
  Game game{services};
  apps::Driver driver{host, game, 13};
};

TEST(LanBrowser, AsksForRoomsOnOpeningAndEverySlotAndPausesForAJoin) {
  Lan lan;
  // Opened without the Open helper, whose waiting could let the next request slip in before the
  // first is counted.
  lan.game.ui.OpenWindow("wifibox3");
  EXPECT_EQ(lan.net.discoveries, 1) << "at once on opening";
  for (int next = 2; next <= 4; ++next) {
    const double waited = lan.SecondsUntil([&] { return lan.net.discoveries == next; }, 2);
    // The wait is seen in whole frames, hence a tolerance of one and a half.
    EXPECT_NEAR(waited, LanLobby::kInterval, 1.5 / 60) << next;
  }

  EXPECT_EQ(lan.Symbol("wifibox3/txt_lan_searching"), "lan_searching");
  EXPECT_EQ(lan.Desktop("PreJoinRoom"), 0) << "others may want it";
  EXPECT_EQ(lan.Symbol("wifibox3/txt_lan_searching"), "lan_joining");
  const int paused = lan.net.discoveries;
  const double resumed = lan.SecondsUntil([&] { return lan.net.discoveries > paused; }, 40);
  // Desktop has already let 0.3 seconds of the pause go by before the measuring starts, so that
  // much is taken off.
  EXPECT_NEAR(resumed, LanLobby::kJoinPause - 0.3, 3.0 / 60) << "none while a join is under way";
  EXPECT_EQ(lan.Symbol("wifibox3/txt_lan_searching"), "lan_searching");

  // A pause that opening the browser again ends.
  lan.Desktop("PreJoinRoom");
  lan.Open("wifibox3");
  const int reopened = lan.net.discoveries;
  // Enough time for one more request but not for two. Were the pause still running, there would be
  // none.
  lan.Run("wait 1.3");
  EXPECT_EQ(lan.net.discoveries, reopened + 1);
}

TEST(LanBrowser, ListsTheRoomsItKnowsAndLeavesOutThoseOfNoCity) {
  Lan lan;
  lan.Open("wifibox3");
  EXPECT_TRUE(lan.Visible("wifibox3/st_lan_empty")) << "an empty list says so";
  EXPECT_EQ(lan.ShownTitles(), Strings{});

  // Rooms whose users do not fit their seats are out of range too.
  lan.net.rooms = {Room("No seats", 1, 0, 0), Room("Crowded", 1, 3, 2), Room("Below", 1, -1)};
  // City 1 exists, so it is the counts alone that keep these out: no seats at all, three users on
  // two seats, and fewer than none.
  lan.Desktop("RefreshRoom");
  EXPECT_EQ(lan.ShownTitles(), Strings{});
  EXPECT_TRUE(lan.Visible("wifibox3/st_lan_empty"));

  // The room left out makes no gap: Kai is at position 2 of the list but takes the second row.
  lan.net.rooms = {Room("Ada's table", 1, 1), Room("Nowhere", 42, 1), Room("Kai", 3, 2)};
  EXPECT_EQ(lan.Desktop("RefreshRoom"), 1);
  EXPECT_FALSE(lan.Visible("wifibox3/st_lan_empty"));
  EXPECT_EQ(lan.ShownTitles(), (Strings{"Ada's table", "Kai"}));
  EXPECT_EQ(lan.Text("wifibox3/text_player_count#1"), "1/2");
  EXPECT_EQ(lan.Text("wifibox3/text_room_prize#1"), "180");
  EXPECT_EQ(lan.Symbol("wifibox3/text_level_name#1"), "lvtxt_1");
  EXPECT_EQ(lan.Symbol("wifibox3/pic_room_city#1"), "pool_lv1");
  EXPECT_EQ(lan.Text("wifibox3/text_player_count#2"), "2/2");
  EXPECT_EQ(lan.Symbol("wifibox3/text_level_name#2"), "lvtxt_3");

  // One room changed; a position out of the list, or none at all, changes nothing.
  lan.net.rooms[2] = Room("Kai & Lu", 3, 1);
  // The event carries the position in the network's list, counted from zero and including rooms
  // left out: 2 is Kai, shown in row 2.
  EXPECT_EQ(lan.Desktop("RefreshRoomInfo", 2.0), 1);
  EXPECT_EQ(lan.ShownTitles(), (Strings{"Ada's table", "Kai & Lu"}));
  // The list now differs from the screen, so a refresh caused by one of the bad positions would
  // bring the new title into view.
  lan.net.rooms[0] = Room("Changed", 1, 1);
  // One past the last of three rooms, one below the first, and no number at all. The event still
  // counts as handled.
  for (const platform::Value& p0 : {platform::Value(3.0), platform::Value(-1.0), platform::Value{}})
    EXPECT_EQ(lan.Desktop("RefreshRoomInfo", p0), 1);
  EXPECT_EQ(lan.ShownTitles(), (Strings{"Ada's table", "Kai & Lu"}));

  // Rooms gone: the rows are kept for the run, hidden.
  lan.net.rooms.resize(1);
  lan.Desktop("RefreshRoom");
  // A full refresh reads every room again, so the title changed earlier appears only now.
  EXPECT_EQ(lan.ShownTitles(), Strings{"Changed"});
  lan.net.rooms.clear();
  lan.Desktop("RefreshRoom");
  EXPECT_TRUE(lan.Visible("wifibox3/st_lan_empty"));
  EXPECT_EQ(lan.Problems(), Strings{});
}

TEST(LanBrowser, JoinsWithHalfThePrizeAtTheRoomsCityOrSendsThePlayerToTheCoinShop) {
  struct Case {
    double coins;
    bool joins;
  };
  // City 1: prize 180, fee 100.
  for (const Case c : {Case{90, true}, Case{89.9, false}, Case{5000, true}}) {
    Lan lan;
    lan.game.currency.m_cash = c.coins;
    lan.game.currency.m_crystal = 7;
    lan.net.rooms = {Room("Far", 3, 1), Room("Corner", 1, 1)};
    lan.Open("wifibox3");
    lan.Desktop("RefreshRoom");
    // The second row is position 1 in the list, which is the number passed on with the join.
    lan.Run("tap wifibox3/btn_enter_room#2");
    const std::string name = lan.host.Services().identity.DisplayName();
    const UserInfo& own = lan.game.record_userdata.data.userinfo;
    // The player's own record is filled in from the identity and the purse whether or not the join
    // goes ahead.
    EXPECT_EQ(own.name, name);
    EXPECT_EQ(own.crystal, 7);
    if (c.joins) {
      EXPECT_EQ(own.cash, static_cast<double>(int(c.coins)));
      EXPECT_EQ(lan.net.calls, Strings{"join 1 " + name});
      EXPECT_EQ(lan.game.game_mgr.m_mode, MODE_WIFI);
      EXPECT_EQ(lan.game.game_mgr.m_level_data.index, 1) << "the room's city, not its place";
      EXPECT_FALSE(lan.Reached("iapshop"));
    } else {
      // The coins are checked before the network is asked, so a refused join sends nothing.
      EXPECT_EQ(lan.net.calls, Strings{});
      EXPECT_TRUE(lan.Reached("iapshop"));
      EXPECT_TRUE(lan.Reached("jetonpack"));
      EXPECT_TRUE(lan.IsOpen("wifibox3")) << "the browser waits beneath";
    }
  }
}

TEST(LanBrowser, AnswersToAJoinMoveOnOrSayItFailed) {
  Lan lan;
  lan.Open("wifibox3");
  // No join was started here, and the failure is reported all the same.
  EXPECT_EQ(lan.Desktop("JoinRoomFailed"), 1);
  EXPECT_EQ(lan.Dialogs(), Strings{"prompt_box"});
  EXPECT_EQ(lan.Symbol("prompt_box/tips_name"), "pro_text3");
  lan.Run("key 27");

  lan.Desktop("PreJoinRoom");
  lan.Desktop("JoinRoomFailed");
  EXPECT_EQ(lan.Symbol("wifibox3/txt_lan_searching"), "lan_searching") << "no join under way";
  lan.Run("key 27");

  // The arrival of users is what counts as a successful join: the browser gives way to the waiting
  // room, which reads the seats from the service.
  lan.net.users = {{"Ada", 3}, {"Kai", 14}};
  EXPECT_EQ(lan.Desktop("UserUpdate"), 1);
  EXPECT_EQ(lan.Windows(), Strings{"wifibox1"});
  EXPECT_EQ(lan.Text("wifibox1/text_player_name1"), "Kai");
}

TEST(LanBrowser, BackGoesToTheHubAndHostingGoesThroughTheCities) {
  for (const char* back : {"key 27", "tap wifibox3/btn_return"}) {
    Lan lan;
    lan.Open("wifibox3");
    lan.Run(back);
    EXPECT_EQ(lan.Windows(), Strings{"gamemodel"}) << back;
  }

  // From the hub's LAN card to a room hosted in the first city.
  Lan lan;
  // Plenty of coins, so that the path through the cities is not stopped by a lack of them.
  lan.game.currency.m_cash = 5000;
  lan.Open("gamemodel");
  lan.Run("tap gamemodel/btn_model_wifi");
  lan.Run("until wifibox3 2");
  EXPECT_FALSE(lan.Visible("wifibox3/down_bar")) << "the bar's shortcuts give way to the list";
  lan.Run("tap wifibox3/btn_create_room");
  lan.Run("until level 2");
  lan.Run("tap level/btn_startgame#1");
  lan.Run("until wifibox1 2");
  const std::string name = lan.host.Services().identity.DisplayName();
  // Taken from the room that was made, so the checks below hold whichever city the first card
  // stands for.
  const int city = lan.net.current.level;
  // The old network state is reset before the new room is made, and nothing else is asked of the
  // service.
  EXPECT_EQ(lan.net.calls, (Strings{"reset lan", "create " + std::to_string(city) + " " + name}));
  EXPECT_EQ(lan.game.game_mgr.m_mode, MODE_WIFI);
  EXPECT_EQ(lan.Text("wifibox1/text_player_name0"), name);
  EXPECT_EQ(lan.Symbol("wifibox1/text_room_city"), FindLevel(city)->name);
  EXPECT_EQ(lan.Text("wifibox1/text_race_reward"), CoinText(FindLevel(city)->prize));
  EXPECT_FALSE(lan.Enabled("wifibox1/btn_start_room")) << "the host alone";
  EXPECT_EQ(lan.Problems(), Strings{});
}

// The waiting room opened as the host or as the guest, with the room's users.
struct Waiting : Lan {
  // The fake is filled before the page is opened, because the page reads the role, the users and
  // the room as it opens. The users are set before the room, whose count is taken from them. City
  // 1 has to exist, as its record is used unchecked.
  explicit Waiting(bool is_host, std::vector<platform::LanUserRecord> seated = {{"Ada", 3}}) {
    net.host = is_host;
    net.users = std::move(seated);
    net.current = Room("Ada's table", 1, net.UserCount());
    const LevelData& city = *FindLevel(1);
    game.game_mgr.SetLevelData(city);
    game.game_mgr.SetLevel(MODE_WIFI, 1, city.call_mode);
    Open("wifibox1");
  }
};

TEST(LanRoom, OnlyTheHostStartsAndOnlyWithBothSeatsTaken) {
  for (const bool is_host : {true, false}) {
    Waiting room(is_host);
    const std::string label = is_host ? "host" : "guest";
    EXPECT_EQ(room.analytics.events, Strings{"lan_enter"});
    EXPECT_EQ(room.Text("wifibox1/text_player_name0"), "Ada");
    EXPECT_EQ(room.Symbol("wifibox1/icon_player0"), RecordUserdata::GetHeadIconByIndex(3));
    EXPECT_FALSE(room.Visible("wifibox1/icon_player1"));
    EXPECT_TRUE(room.Visible("wifibox1/st_seat_empty1"));
    EXPECT_TRUE(room.Visible("wifibox1/win_waiting"));
    EXPECT_FALSE(room.Enabled("wifibox1/btn_start_room")) << label;

    // The page learns of the newcomer only through the event. The room's own count still says 1,
    // so being ready depends on the list of users.
    room.net.users.push_back({"Kai", 14});
    EXPECT_EQ(room.Desktop("UserUpdate"), 1);
    EXPECT_EQ(room.Text("wifibox1/text_player_name1"), "Kai");
    EXPECT_EQ(room.Symbol("wifibox1/icon_player1"), RecordUserdata::GetHeadIconByIndex(14));
    EXPECT_FALSE(room.Visible("wifibox1/st_seat_empty1"));
    EXPECT_TRUE(room.Visible("wifibox1/win_ready"));
    EXPECT_FALSE(room.Visible("wifibox1/win_waiting"));
    EXPECT_EQ(room.Symbol("wifibox1/txt_room_ready"),
              is_host ? "lan_ready_host" : "lan_ready_guest");
    EXPECT_EQ(room.Enabled("wifibox1/btn_start_room"), is_host) << label;
    if (is_host) {
      room.Run("tap wifibox1/btn_start_room");
      // The only call so far: opening the room and seating the second user asked nothing of the
      // service.
      EXPECT_EQ(room.net.calls, Strings{"start"});
    }

    // The fake only notes the start, so the room is still open and can lose its second user again.
    room.net.users.pop_back();
    room.Desktop("UserUpdate");
    EXPECT_FALSE(room.Enabled("wifibox1/btn_start_room")) << label << ": the second user left";
    EXPECT_EQ(room.Text("wifibox1/text_player_name1"), "");
    EXPECT_EQ(room.Problems(), Strings{});
  }
}

TEST(LanRoom, TheStartChargesTheFeeAsFarAsTheCoinsReachAndLoadsTheMatch) {
  struct Case {
    double coins, left;
  };
  // The fee of 100 is taken whole or not at all: 90 coins stay 90, exactly 100 become 0, and 5000
  // become 4900.
  for (const Case c : {Case{90, 90}, Case{100, 0}, Case{5000, 4900}}) {
    // Played as the guest, who gets the start as an event from the network and pays on receiving
    // it.
    Waiting room(false, {{"Ada", 3}, {"Kai", 14}});
    room.game.currency.m_cash = c.coins;
    EXPECT_EQ(room.Desktop("StartLoading"), 1);
    EXPECT_DOUBLE_EQ(room.game.currency.m_cash, c.left) << c.coins;
    EXPECT_FALSE(room.IsOpen("wifibox1"));
    EXPECT_TRUE(room.Reached("loading"));
    EXPECT_EQ(room.game.game_mgr.m_mode, MODE_WIFI);
  }
}

TEST(LanRoom, LeavingClosesTheHostsRoomOrLeavesTheGuestsAndGoesBackToTheBrowser) {
  struct Case {
    bool is_host;
    const char* how;
    Strings calls;
  };
  // The role alone decides the request: the back key and the buttons lead to the same call.
  const Case cases[] = {
      {true, "key 27", {"close room"}},
      {false, "key 27", {"leave room"}},
      {true, "tap wifibox1/btn_leave_room", {"close room"}},
      {false, "tap wifibox1/btn_return", {"leave room"}},
  };
  for (const Case& c : cases) {
    Waiting room(c.is_host);
    room.net.calls.clear();
    room.Run(c.how);
    room.Run("wait 0.3");
    EXPECT_EQ(room.net.calls, c.calls) << c.how;
    EXPECT_EQ(room.Windows(), Strings{"wifibox3"}) << c.how;
  }
  // Here the news comes from the network, so the page goes back without asking the service to
  // leave.
  for (const char* event : {"OnConnectionLost", "QuitRoom"}) {
    Waiting room(false);
    EXPECT_EQ(room.Desktop(event), 1);
    EXPECT_EQ(room.Windows(), Strings{"wifibox3"}) << event;
    EXPECT_EQ(room.net.calls, Strings{}) << event << ": the room is gone already";
  }
}

TEST(LanRoom, ARoomOfNoKnownCityShowsNoPrize) {
  Lan lan;
  lan.net.current = Room("Odd", 42, 1);
  lan.net.users = {{"Ada", 3}};
  lan.Open("wifibox1");
  EXPECT_FALSE(lan.Visible("wifibox1/win_room_city"));
  // Now the service reports no current room at all, which must hide the city just as an unknown
  // one does.
  lan.net.in_room = false;
  lan.Open("wifibox1");
  EXPECT_FALSE(lan.Visible("wifibox1/win_room_city"));
  EXPECT_EQ(lan.Problems(), Strings{});
}

TEST(LanPages, EveryTextAndPictureIsThereInBothLanguages) {
  for (const char* language : {"en", "chs"}) {
    Lan lan(language);
    // Cities other than the first, so that their names and pictures are looked up in each language
    // as well.
    lan.net.rooms = {Room("Ada's table", 2, 1), Room("Kai", 7, 2)};
    lan.Open("wifibox3");
    lan.Desktop("RefreshRoom");
    // From here the pages are taken through their remaining states: the empty list, a join under
    // way, the room with both seats taken, and the room with one user. Problems() then covers
    // everything shown on the way.
    lan.net.rooms.clear();
    lan.Desktop("RefreshRoom");
    lan.Desktop("PreJoinRoom");
    lan.net.current = Room("Ada's table", 2, 2);
    lan.net.users = {{"Ada", 3}, {"Kai", 14}};
    lan.Desktop("UserUpdate");
    lan.net.users.pop_back();
    lan.Desktop("UserUpdate");
    EXPECT_EQ(lan.Problems(), Strings{}) << language;
  }
}

}  // namespace
}  // namespace game
