/*
 * Runs arena clients against a loopback server and checks what reaches the match manager and the
 * pages. Each Device joins a game, a server link and an arena client, and the fixture owns the
 * server and the devices. The links are dispatched only inside Until, so a test makes a request,
 * waits there for its effect and then reads the state. Reading straight after a request would find
 * the old state.
 */
#include "engine/net/arena_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/server_link.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/page_services.h"
#include "support/loopback_server.h"
#include "support/test_host.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::TokenFor;

// The arena pages as stand-ins. The table room also hears every desktop event, so the test sees
// what reaches the pages.
class EventPage final : public test::RecordingPage {
 public:
  int DesktopEvent(std::string_view event, const platform::Value& p0,
                   const platform::Value&) override {
    const double value = platform::AsNumber(p0);
    // A parameter that is not zero is added as a whole number, as in "SitDownSuccese 1"; with zero
    // the bare name is kept. The second parameter is not recorded.
    events.push_back(std::string(event) + (value != 0 ? " " + std::to_string(int(value)) : ""));
    return 1;
  }
  std::vector<std::string> events;
};

// Is both a recording page and the receiver of reward data, so one object shows whether the page
// opened and what it was given.
class RewardPage final : public test::RecordingPage, public game::ArenaReward {
 public:
  void SetData(int place, std::string_view kind, std::string_view amount) override {
    shown.push_back(std::to_string(place) + " " + std::string(kind) + " " + std::string(amount));
  }
  std::vector<std::string> shown;
};

// One device: a game with the arena's pages, its link to the server and the arena client on it.
struct Device {
  Device(asio::io_context& io, int n)
      : link(io, host.log),
        context{host.log, link, nullptr},
        client(context, io),
        token(TokenFor(n)) {
    auto events_page = std::make_unique<EventPage>();
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
    events = events_page.get();
    host.desktop.AddPage("arena_inside", std::move(events_page));
    auto reward_page = std::make_unique<RewardPage>();
    rewards = reward_page.get();
    host.desktop.AddPage("rewards", std::move(reward_page));
    for (const char* name : {"in_out_room", "arena_room_list", "arena", "lostserver"})
      host.desktop.AddPage(name, std::make_unique<test::RecordingPage>());
    host.Start();
    // The context was built with a null game; it is filled in here, once the host has started.
    context.game = &host.game.net_replies.Binding();
    host.game.ui.OpenWindow("arena_inside");
  }
  // Kept out of the constructor so that a test can make requests before the link is up.
  void Connect(const std::string& address) { link.Connect(address, token); }
  game::GameMgr& mgr() { return host.game.game_mgr; }
  // Compares the whole text, number included: "TurnChampion" alone does not match "TurnChampion
  // 1". Events stay in the list until a test clears it, so an old one still counts as heard.
  bool Heard(const std::string& event) const {
    return std::find(events->events.begin(), events->events.end(), event) != events->events.end();
  }

  // The order of these members matters: the link uses the host's log, the context points to the
  // link, and the client is built on the context.
  test::TestHost host;
  online::ServerLink link;
  online::OnlineContext context;
  online::ArenaClient client;
  std::string token;
  // Not owned: the desktop was given both pages.
  EventPage* events = nullptr;
  RewardPage* rewards = nullptr;
};

server::ServerConfig Config() {
  server::ServerConfig config;
  config.operators = {1};
  // Room 1 has two tables and room 2 has one. The five numbers of a table are its rounds,
  // trophies, scene, first fee and the factor by which the fee grows.
  config.arena.rooms = {{{2, 5, 3, 100, 2.5}, {2, 5, 4, 200, 2}}, {{1, 7, 6, 1000, 2}}};
  config.arena.prizes = {{"jeton", 500}, {"cash", 20}};
  return config;
}

class ArenaClientTest : public ::testing::Test {
 protected:
  ArenaClientTest() : server_(Config()) {}

  Device& Make(int n) {
    // The vector holds pointers, so a reference returned for one device stays valid when later
    // ones are added.
    devices_.push_back(std::make_unique<Device>(server_.Io(), n));
    Device& d = *devices_.back();
    d.Connect(server_.Address());
    // A time-out is recorded as a failure but does not stop the test: ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(Until([&] { return d.link.SignedIn(); }));
    return d;
  }
  bool Until(const std::function<bool()>& done, double seconds = 5) {
    return server_.RunUntil(
        done,
        [this] {
          // Every device is dispatched, not just the one waited for, because a step at a table
          // often needs the other side to act on its messages.
          for (auto& d : devices_) d->link.Dispatch();
        },
        seconds);
  }
  // The condition is never met, so the full time passes while messages still flow. Used before
  // checking that something did not happen.
  void Wait(double seconds) {
    Until([] { return false; }, seconds);
  }
  // Lists the rooms and enters room 1.
  void EnterRoom(Device& d) {
    d.client.RequestLobbyRooms("", "desktop");
    ASSERT_TRUE(Until([&] { return d.host.game.ui.IsOpen("arena_room_list"); }));
    d.client.EnterLobbyRoom(1);
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(Until([&] { return d.mgr().m_tableinfo[2].seated; }));
  }

  LoopbackServer server_;
  std::vector<std::unique_ptr<Device>> devices_;
};

TEST_F(ArenaClientTest, TheLobbyAndARoomReachTheMatchManager) {
  // Make is not used because it connects and waits for the sign-in, and here the request has to
  // come first.
  devices_.push_back(std::make_unique<Device>(server_.Io(), 1));
  Device& a = *devices_.back();
  // Asked before the link is up: the request waits for the sign-in.
  a.client.RequestLobbyRooms("", "desktop");
  a.Connect(server_.Address());
  ASSERT_TRUE(Until([&] { return a.host.game.ui.IsOpen("arena_room_list"); }));
  ASSERT_EQ(a.mgr().m_lobby_room.size(), 2u);
  EXPECT_EQ(a.mgr().m_lobby_room[1].tablecount, 2);
  EXPECT_EQ(a.mgr().m_lobby_room[2].tablecount, 1);

  a.client.EnterLobbyRoom(1);
  // The seats and the ranking come in messages of their own, in no promised order.
  ASSERT_TRUE(
      Until([&] { return a.mgr().m_tableinfo[2].seated && !a.mgr().m_arena_reward_name.empty(); }));
  EXPECT_TRUE(a.Heard("JoinRoomSuccese"));
  EXPECT_EQ(a.client.LobbyRoomNumber(), 1);
  const game::TableInfo& table = a.mgr().m_tableinfo[1];
  // One fee for the first champion and one for the challenger of each round: 100, 100, then 100 *
  // 2.5 = 250 raised to 300. Together they make the total of 500.
  EXPECT_EQ(table.prizeList, (std::vector<double>{100, 100, 300}));
  EXPECT_EQ(table.prizeTotal, 500);
  EXPECT_EQ(table.sceneindex, 3);
  EXPECT_TRUE(table.cansit);
  // Names and amounts are two joined strings matched by position: 500 jeton and 20 cash.
  EXPECT_EQ(a.mgr().m_arena_reward_name, "jeton_cash");
  EXPECT_EQ(a.mgr().m_arena_reward_count, "500_20");
  EXPECT_GT(a.mgr().m_arena_time, 0);
}

TEST_F(ArenaClientTest, ARoundAtATableRaisesTheEventsThePagesExpect) {
  Device& a = Make(1);
  Device& b = Make(2);
  EnterRoom(a);
  EnterRoom(b);

  a.client.SitDown(1, 5, 1234);
  // The first to sit becomes champion, so the seat must be granted before the other player asks
  // for one.
  ASSERT_TRUE(Until([&] { return a.Heard("SitDownSuccese 1"); }));
  b.client.SitDown(1, 6, 999);
  // The challenger is seated without paying; the champion's chat opens.
  ASSERT_TRUE(Until([&] { return b.Heard("NatSuccese") && a.Heard("NatSuccese"); }));
  ASSERT_TRUE(Until([&] { return b.mgr().m_tableinfo[1].head2 == 6; }));
  EXPECT_EQ(b.mgr().m_tableinfo[1].head1, 5);
  EXPECT_EQ(b.mgr().GetTableUserCount(1), 2);

  // The challenger reports first, with chair 2; the champion answers with chair 1 after hearing
  // it, and is then told to create the room.
  b.client.ReportReady(2);
  ASSERT_TRUE(Until([&] { return a.Heard("OtherReady"); }));
  a.client.ReportReady(1);
  ASSERT_TRUE(Until([&] { return a.Heard("CreateRoom"); }));
  a.client.CreateTableRoom(3);
  // The challenger joins only after this event, when there is a room to join.
  ASSERT_TRUE(Until([&] { return b.Heard("RefreshRoom"); }));
  b.client.JoinTableRoom();
  ASSERT_TRUE(Until(
      [&] { return a.client.TableRoomUserCount() == 2 && b.client.TableRoomUserCount() == 2; }));
  EXPECT_TRUE(a.Heard("UserUpdate") && b.Heard("UserUpdate"));
  a.client.StartTableRace();
  ASSERT_TRUE(Until([&] { return a.Heard("StartLoading") && b.Heard("StartLoading"); }));
  EXPECT_TRUE(a.client.InArenaMatch());
  // The host is the champion, who created the table's room.
  EXPECT_TRUE(a.client.ArenaHost());
  EXPECT_FALSE(b.client.ArenaHost());

  // The challenger wins round 1: both tables go on to round 2 with the chairs swapped.
  a.client.ReportRound(false, 1, false);
  b.client.ReportRound(true, 1, false);
  ASSERT_TRUE(Until([&] { return a.Heard("GameOver") && b.Heard("GameOver"); }));
  // The number is the player's new chair: 1 for the champion, 2 for the challenger.
  ASSERT_TRUE(Until([&] { return a.Heard("TurnChallenger 2") && b.Heard("TurnChampion 1"); }));
  EXPECT_FALSE(a.client.InArenaMatch());
  ASSERT_TRUE(Until([&] { return a.mgr().m_tableinfo[1].round == 2; }));
  EXPECT_EQ(a.mgr().m_tableinfo[1].head1, 6);
  EXPECT_EQ(a.mgr().m_tableinfo[1].head2, 5);

  // The champion leaves: the challenger takes the table and hears it in that order.
  a.events->events.clear();
  b.client.LeaveTable();
  ASSERT_TRUE(Until([&] { return a.Heard("TurnChampion 1"); }));
  ASSERT_TRUE(Until([&] { return a.mgr().m_tableinfo[1].head2 == 0; }));
  EXPECT_EQ(a.mgr().m_tableinfo[1].head1, 5);
  const auto& heard = a.events->events;
  const auto left = std::find(heard.begin(), heard.end(), "OtherLeave");
  // The wait above has already proved that "TurnChampion 1" is in the list; this event still has
  // to be found before positions are compared.
  ASSERT_NE(left, heard.end());
  EXPECT_LT(left - heard.begin(),
            std::find(heard.begin(), heard.end(), "TurnChampion 1") - heard.begin());
}

TEST_F(ArenaClientTest, MaintenanceIsObeyedFromAnOperatorOnlyAndThenRefusesTheLobby) {
  // Player 1 is the one the configuration lists as operator.
  Device& op = Make(1);
  Device& b = Make(2);
  b.client.SendMaintenance();
  // Something that must not happen gives no condition to wait for, so the message gets a fixed
  // time to arrive.
  Wait(0.2);
  EXPECT_FALSE(op.mgr().m_bserver_maintain);
  op.client.SendMaintenance();
  ASSERT_TRUE(Until([&] { return b.mgr().m_bserver_maintain; }));
  b.client.RequestLobbyRooms("", "desktop");
  // During maintenance a lobby request leads to this page instead of the room list.
  ASSERT_TRUE(Until([&] { return b.host.game.ui.IsOpen("gamemodel"); }));
  EXPECT_FALSE(b.host.game.ui.IsOpen("arena_room_list"));
  bool told = false;
  for (const auto& call : b.host.Page("info").calls)
    told |= call.find("tipr_maintain") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(ArenaClientTest, ARewardIsShownOnceAndTheNextComesWhenItIsCollected) {
  // Two rewards for the same player are stored before the device signs in, so both are waiting
  // when it asks for the lobby.
  server_.Game().Core().Data().Db().exec(
      "INSERT INTO arena_rewards (player, period, place, kind, amount) VALUES"
      " (1, 1, 1, 'jeton', 300), (1, 2, 3, 'cash', 5)");
  Device& a = Make(1);
  a.client.RequestLobbyRooms("", "desktop");
  ASSERT_TRUE(Until([&] { return !a.rewards->shown.empty(); }));
  EXPECT_EQ(a.rewards->shown, (std::vector<std::string>{"1 jeton 300"}));
  EXPECT_TRUE(a.host.game.ui.IsOpen("rewards"));
  // While the first is not collected, the second does not come.
  Wait(0.6);
  EXPECT_EQ(a.rewards->shown.size(), 1u);
  // Closing the page is what collects the reward and lets the next one come.
  a.host.game.ui.Close("rewards");
  ASSERT_TRUE(Until([&] { return a.rewards->shown.size() == 2; }));
  EXPECT_EQ(a.rewards->shown.back(), "3 cash 5");
  a.host.game.ui.Close("rewards");
  // The last collection still has to travel to the server, so the table is polled until both rows
  // are gone.
  ASSERT_TRUE(Until([&] {
    SQLite::Statement left(server_.Game().Core().Data().Db(), "SELECT COUNT(*) FROM arena_rewards");
    return left.executeStep() && left.getColumn(0).getInt() == 0;
  }));
}

TEST_F(ArenaClientTest, TablesTheRoomLacksAreDroppedAndALostLinkOpensTheLostPage) {
  Device& a = Make(1);
  EnterRoom(a);
  server_.Game().Core().ForEachSession([](server::Session& s) {
    // Room 1 has only tables 1 and 2, so both the rules and the seats sent for table 5 must be
    // dropped.
    s.Send("arena_table", {{"table", 5},
                           {"maxround", 2},
                           {"trophy", 1},
                           {"sceneindex", 1},
                           {"initprize", 100},
                           {"mutipower", 2}});
    s.Send("arena_seats", {{"table", 5},
                           {"round", 1},
                           {"cansit", true},
                           {"head1", 2},
                           {"name1", "x"},
                           {"country1", "FR"},
                           {"rank_score1", 0},
                           {"head2", 0},
                           {"name2", ""},
                           {"country2", ""},
                           {"rank_score2", 0}});
    // Sent last and for a table the room has: once its head 8 shows up, the messages sent before
    // it have been handled too.
    s.Send("arena_seats", {{"table", 2},
                           {"round", 1},
                           {"cansit", false},
                           {"head1", 8},
                           {"name1", "y"},
                           {"country1", "DE"},
                           {"rank_score1", 0},
                           {"head2", 0},
                           {"name2", ""},
                           {"country2", ""},
                           {"rank_score2", 0}});
  });
  ASSERT_TRUE(Until([&] { return a.mgr().m_tableinfo[2].head1 == 8; }));
  // Uses count because the index operator would create the very entry that must be absent.
  EXPECT_EQ(a.mgr().m_tableinfo.count(5), 0u);
  EXPECT_TRUE(a.mgr().m_tableinfo[1].described);
  EXPECT_TRUE(a.host.log.Has("dropped the rules of table 5"));

  server_.Game().Core().ForEachSession([](server::Session& s) { s.Drop("a test"); });
  ASSERT_TRUE(Until([&] { return a.host.game.ui.IsOpen("lostserver"); }));
  // Losing the link also takes the player out of the room: the number was 1 after EnterRoom.
  EXPECT_EQ(a.client.LobbyRoomNumber(), 0);
}

}  // namespace
