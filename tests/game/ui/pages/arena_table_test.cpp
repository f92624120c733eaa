// The arena table room on the real host and game with the virtual clock: the seats as the server
// describes them, the seat waits of both chairs, the fees with the pool and the refunds, the
// champion's cash-out, the handshake from Ready to the match's start, the events that move the
// player between the chairs, and chat. The server's side is a scripted service that keeps what it
// was asked; the table arrives through the match manager's callbacks.

#include "game/ui/pages/arena_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/render/text_fit.h"
#include "game/scripts/game.h"
#include "game/scripts/page_services.h"
#include "game/ui/pages/arena_table_fees.h"
#include "platform/arena_lobby.h"
#include "platform/duel_search.h"
#include "platform/net_match.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// The arena server and the match room as the table room meets them.
class ArenaService final : public platform::NetMatch,
                           public platform::DuelSearch,
                           public platform::ArenaLobby,
                           public platform::MatchLink {
 public:
  // Calls with empty bodies leave no trace in the list. The tests compare the whole list of calls,
  // so recording one more here would change what they have to expect.
  void ReportCueObtained(std::string_view) override {}
  void SendPlayCommand(int, double, std::string_view) override {}
  void SendTableChat(std::string_view text) override {
    calls.push_back("chat " + std::string(text));
  }
  void StartPeerMessages() override {}
  bool IsHost() const override { return false; }
  void Shutdown() override { calls.emplace_back("shutdown"); }

  void StartSearch() override {}
  void StopSearch() override {}
  // The entry joins the city and the profile's info, as in "create 2 " followed by the info, so a
  // test can check both with one string.
  void CreateRoom(int city, const platform::RoomProfile& profile) override {
    calls.push_back("create " + std::to_string(city) + " " + profile.info);
  }
  void JoinRoom(int room, const platform::RoomProfile& profile) override {
    calls.push_back("join " + std::to_string(room) + " " + profile.info);
  }
  // Tests set this number themselves before sending UserUpdate, which is how a second player
  // enters the match room.
  int RoomUserCount() const override { return room_users; }
  int OwnRoomIndex() const override { return 0; }
  std::optional<platform::RoomUser> RoomUserAt(int) const override { return std::nullopt; }
  void StartRace() override { calls.emplace_back("start"); }
  void CloudFallback() override {}
  void SetClientJoin() override {}

  void CloseArena() override { calls.emplace_back("close"); }
  int LobbyRoomNumber() const override { return 1; }
  void EnterLobbyRoom(int) override {}
  void LeaveLobbyRoom() override {}
  void SitDown(int, int, double) override {}
  void LeaveTable() override { calls.emplace_back("leave table"); }
  void ReportReady(int chair) override { calls.push_back("ready " + std::to_string(chair)); }
  void SendMaintenance() override {}

  void StopMessages() override {}
  void ReportArenaRound(bool, int, bool) override {}
  void PostRackOrder(const platform::Tree&) override {}
  void ReportLoadOver() override {}

  // Counts entries equal to the whole string; "ready" alone would not match "ready 1".
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  // Kept in the order of arrival, so comparing the list checks the sequence and the absence of
  // extra calls as well as the calls themselves.
  Strings calls;
  int room_users = 0;
};

// Exchanges the net service and passes the rest on. The list is positional and has to follow the
// declaration of platform::Services.
platform::Services WithNet(platform::Services& s, platform::NetMatch& net) {
  return {s.log,       s.clock, s.random,     s.storage,  s.phone,  s.remote,
          s.analytics, s.audio, s.camera,     s.identity, s.server, net,
          s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

constexpr int kTable = 3;
// Given to the table as its scene index, and therefore the city expected in the "create 2" call
// and in the level data.
constexpr int kCity = 2;
constexpr double kCoins = 5000;

// A seated player of the other chair, as the server's seat update names him.
struct Other {
  int head = 14;
  std::string name = "Kai_99";
  std::string country = "DE";
  double score = 1234;
};

// The real host and game after start-up, in the arena's lobby room 1 of four tables, at table 3
// whose fee chain is 100, 100, 300 (two rounds, a pool of 500 for the final).
struct Room : test::DriverChecks {
  // The table is described and chosen before a page opens, since the room reads its fees and
  // rounds from the match manager. The three fees 100, 100 and 300 add up to the 500 in texts such
  // as "100/500".
  explicit Room(const std::string& language = "en", const std::string& name = "")
      : DriverChecks(driver, host), options(Options(language, name)) {
    game.Init();
    game.OnLoaded();
    game.ui.CloseAll();
    game.currency.m_cash = kCoins;
    game.g_gamemodel = G_MODE_ARENA;
    GameMgr& mgr = game.game_mgr;
    mgr.GetLobblyRoomCount(1, 10, 4);
    platform::TableDescription table;
    table.maxround = 2;
    table.trophy = 5;
    table.sceneindex = kCity;
    table.initprize = 100;
    table.mutipower = 2.5;
    mgr.GetTableInfo(kTable, table);
    mgr.m_tableid = kTable;
  }
  ~Room() { std::filesystem::remove_all(options.data_folder); }

  static apps::HostOptions Options(const std::string& language, const std::string& name) {
    apps::HostOptions o = test::DrivenOptions("arena-table-test", 4);
    o.language = language;
    // An empty name leaves the one the driven options already have.
    if (!name.empty()) o.name = name;
    return o;
  }

  // The server's seat update: the player in his chair, the other chair empty or seated.
  void Seats(int round, std::optional<Other> other = std::nullopt) {
    const GameMgr& mgr = game.game_mgr;
    platform::TableSeats seats;
    seats.round = round;
    // Chair 1 is the champion's and chair 2 the challenger's. The chair is read afresh on each
    // call, so an update sent after the player has changed chairs puts him in the new one.
    const bool champion = mgr.m_chairid == 1;
    const int own_head = game.record_userdata.data.userinfo.head;
    (champion ? seats.head1 : seats.head2) = own_head;
    (champion ? seats.country1 : seats.country2) = "NO";
    // Without an opponent the other chair's fields keep their defaults, which is how the server's
    // update shows an empty seat.
    if (other) {
      (champion ? seats.head2 : seats.head1) = other->head;
      (champion ? seats.name2 : seats.name1) = other->name;
      (champion ? seats.country2 : seats.country1) = other->country;
      (champion ? seats.rank_score2 : seats.rank_score1) = other->score;
    }
    game.game_mgr.UpdateTableInfo(kTable, seats);
  }
  // Sits the player in a chair of a round and opens the room as the hall (1) or the end of a
  // match (2) does.
  void Sit(int chair, int round, int type, std::optional<Other> other = Other{}) {
    // The chair and the round are set before Seats, which places the player by m_chairid, and the
    // seats are known before the window opens and draws them.
    game.game_mgr.m_chairid = chair;
    game.game_mgr.m_curround = round;
    Seats(round, other);
    game.ui.OpenWindow("arena_inside", static_cast<double>(type));
    Run("wait 0.3");
  }
  // The hall's road for a seat granted at once: the room opens and the fee is taken there.
  void SitFromHall(int chair) {
    // Opening the room charges nothing by itself; PayFee takes the 100 coins and FlyMoneyToPool
    // sends them to the pool. The second's wait lets them land, after which the pool's text
    // includes them.
    Sit(chair, 1, ArenaTablePage::kTypeFromHall);
    Page().PayFee();
    Page().FlyMoneyToPool(1);
    Run("wait 1");
  }
  // Works while the room's page exists; the reference cast throws if the page's script is of
  // another type.
  ArenaTablePage& Page() {
    return dynamic_cast<ArenaTablePage&>(game.ui.GetPage("arena_inside")->Script());
  }
  // Sends a server event as the host's UI would. The tests read 1 as an event the game acted on
  // and 0 as one it left alone.
  int Desktop(const std::string& event, const platform::Value& p0 = {}) {
    return host.Ui().SendDesktopEvent(event, p0, {});
  }
  std::string Text(const std::string& control) {
    return Get("arena_inside/" + control)["text"].get<std::string>();
  }
  std::string Symbol(const std::string& control) {
    return Get("arena_inside/" + control)["symbol"].get<std::string>();
  }
  bool Visible(const std::string& control) {
    return Get("arena_inside/" + control)["visible"].get<bool>();
  }
  bool Enabled(const std::string& control) {
    return Get("arena_inside/" + control)["enabled"].get<bool>();
  }
  bool InRoom() { return game.ui.IsOpen("arena_inside"); }
  // Back in the hall; the hall page may not be installed, and is then asked for.
  bool InHall() {
    // With the page installed, being open is the proof. Otherwise the audit lists "page arena"
    // among its problems once it has been asked for, and the room must have closed as well.
    if (host.Ui().HasPage("arena")) return game.ui.IsOpen("arena");
    const Strings all = driver.Run("audit")["problems"].get<Strings>();
    return std::find(all.begin(), all.end(), "page arena") != all.end() && !InRoom();
  }
  double Coins() { return game.currency.m_cash; }

  // Built from top to bottom, each from those above. net stands before services and game because
  // both use it, and so it also outlives them.
  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  ArenaService net;
  platform::Services services = WithNet(checked.Get(), net);
  Game game{services};
  apps::Driver driver{host, game, 5};
};

TEST(ArenaTableFees, RoundFeesPoolsAndTheCashOutReadTheChain) {
  TableInfo table;
  table.described = true;
  table.maxround = 3;
  // The round number is the index into the chain. The first two entries both belong to round 1,
  // one for each chair, so a table of three rounds has four entries.
  table.prizeList = {100, 100, 300, 800};
  EXPECT_EQ(ArenaRoundFee(table, 1), 100);
  EXPECT_EQ(ArenaRoundFee(table, 3), 800);
  EXPECT_EQ(ArenaRoundFee(table, 4), 0) << "no round beyond the chain";
  // Index 0 holds a fee, yet there is no round 0, so the answer is 0 and not 100.
  EXPECT_EQ(ArenaRoundFee(table, 0), 0);
  // The second argument is a number of fees: the first three make 100 + 100 + 300 = 500. Asking
  // for nine stops at the four there are, which make 1300.
  EXPECT_EQ(ArenaPool(table, 3), 500);
  EXPECT_EQ(ArenaPool(table, 9), 1300);
  EXPECT_EQ(ArenaCashOut(table, 2), 160) << "four fifths of 200";
  // Round 3 is reached with three fees paid, 500 together, and four fifths of that is 400.
  EXPECT_EQ(ArenaCashOut(table, 3), 400);
  struct Case {
    int round;
    bool champion, ready, landing;
    int fees;
  };
  // Round 1 starts with an empty pool, and the champion and a ready challenger add one fee each.
  // In the later rounds the pool already holds as many fees as the round's number, and a landing
  // or ready fee adds one: round 3 with ready gives 4.
  for (const Case& c : {Case{1, false, false, false, 0}, Case{1, true, false, false, 1},
                        Case{1, true, true, false, 2}, Case{2, false, false, false, 2},
                        Case{2, false, false, true, 3}, Case{3, false, true, false, 4}}) {
    EXPECT_EQ(ArenaFeesInPool(c.round, c.champion, c.ready, c.landing), c.fees) << c.round;
  }
}

// Both chairs' names are cut by the width their letters take on the card, not by their count.
TEST(ArenaTable, NamesAreCutToTheWidthOfTheirCard) {
  const std::string wide(16, 'W');
  Room room("en", wide);
  // The page that cuts the names and the driver that reports clipped text get the same measure,
  // set before the room opens and draws. With two measures a name could fit for one and be clipped
  // for the other.
  room.host.Ui().Context().text_fits = engine::render::TextFitsBox;
  room.driver.SetTextFit(engine::render::TextFitsBox);
  Other narrow;
  // This name has 22 characters against 16 in the wide one, so cutting by count would shorten the
  // wrong one.
  narrow.name = "Lilli il Lilliilli lil";
  room.Sit(2, 1, ArenaTablePage::kTypeFromHall, narrow);
  const std::string own = room.Text("dt_aroom_name_challenger");
  ASSERT_TRUE(own.ends_with("…")) << own;
  // The ellipsis takes several bytes in UTF-8, so its length is asked of a string and not taken as
  // 1.
  const std::string kept = own.substr(0, own.size() - std::string("…").size());
  EXPECT_LT(kept.size(), wide.size());
  EXPECT_EQ(kept, std::string(kept.size(), 'W'));
  EXPECT_EQ(room.Text("dt_aroom_name_champion"), narrow.name) << "narrow letters fit whole";
  EXPECT_EQ(room.Problems(), Strings{}) << "nothing is clipped";
}

TEST(ArenaTable, ChallengerSeesBothSeatsPaysOnReadyAndJoinsTheMatchThatTheChampionStarts) {
  Room room;
  room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
  const std::string own = room.game.host.identity.DisplayName();
  EXPECT_EQ(room.Text("dt_aroom_name_challenger"), own);
  EXPECT_EQ(room.Text("dt_aroom_name_champion"), "Kai_99");
  EXPECT_EQ(room.Symbol("arena_inside_country1"), "DE");
  EXPECT_EQ(room.Symbol("arena_inside_country2"), "NO");
  EXPECT_EQ(room.Symbol("icon_player0_1"), RecordUserdata::GetHeadIconByIndex(14));
  EXPECT_EQ(room.Text("dt_aroom_score_champion"), "1234");
  EXPECT_EQ(room.Symbol("dt_arena_ready_state_self"), "wifi_text6") << "the champion is ready";
  EXPECT_FALSE(room.Visible("dt_arena_ready_state_other"));
  EXPECT_FALSE(room.Visible("win_waiting_1"));
  EXPECT_EQ(room.Text("dt_arena_continue_fee"), "100");
  EXPECT_EQ(room.Text("dt_aroom_round"), "1/2");
  EXPECT_EQ(room.Text("dt_aroom_prize"), "100/500") << "the champion's fee is in";
  EXPECT_EQ(room.Symbol("st_readyorstart"), "tourna_start");
  // The wait is 31 seconds and its text drops the fraction, so the 30.7 left after opening shows
  // as 30.
  EXPECT_EQ(room.Text("st_time"), "30");
  EXPECT_TRUE(room.Enabled("btn_ready"));
  EXPECT_TRUE(room.Enabled("btn_return"));

  room.Run("tap arena_inside/btn_ready");
  // The coins leave the purse with the tap, while the pool's text follows when they have landed,
  // hence the wait before it is read below.
  EXPECT_EQ(room.Coins(), kCoins - 100);
  EXPECT_EQ(room.net.calls, Strings{"ready 2"});
  EXPECT_FALSE(room.Enabled("btn_ready"));
  EXPECT_FALSE(room.Enabled("btn_return")) << "a paid challenger stays for the match";
  EXPECT_EQ(room.Symbol("dt_arena_ready_state_other"), "wifi_text6");
  room.Run("wait 1");
  EXPECT_EQ(room.Text("dt_aroom_prize"), "200/500");
  room.Seats(1, Other{});
  EXPECT_EQ(room.Symbol("dt_arena_ready_state_other"), "wifi_text6") << "a seat update keeps it";
  // 40 seconds outlast the whole seat wait, so still being in the room shows that Ready stopped it
  // and did not just delay it.
  room.Run("wait 40");
  EXPECT_TRUE(room.InRoom()) << "the wait ended with Ready";

  EXPECT_EQ(room.Desktop("RefreshRoom"), 1);
  const std::string info = room.game.GetUserInfo().info;
  // The match needs two players in its room. With one the event is refused; with two it is
  // accepted, and the mode and the scene index are then found set for the match.
  room.net.room_users = 1;
  EXPECT_EQ(room.Desktop("UserUpdate"), 0) << "alone in the match room";
  room.net.room_users = 2;
  EXPECT_EQ(room.Desktop("UserUpdate"), 1);
  EXPECT_EQ(room.game.game_mgr.m_mode, MODE_WIFI);
  EXPECT_EQ(room.game.game_mgr.m_level_data.index, kCity);
  room.Run("wait 0.1");
  // The start's countdown lasts 4 seconds and also drops the fraction: 3.9 left shows as 3.
  EXPECT_EQ(room.Text("st_time"), "3");
  // Runs past the end of the countdown, so a start sent by this chair would be in the list by now.
  room.Run("wait 5");
  EXPECT_EQ(room.net.calls, (Strings{"ready 2", "join 0 " + info})) << "only the champion starts";
  EXPECT_EQ(room.Desktop("StartLoading"), 1);
  EXPECT_FALSE(room.InRoom());
  EXPECT_EQ(room.Coins(), kCoins - 100) << "the fee once";
  EXPECT_EQ(room.Problems(), Strings{});
}

TEST(ArenaTable, ChallengerWhoIsNotReadyInThirtyOneSecondsIsBackInTheHallWithNothingPaid) {
  Room room;
  room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
  // With the 0.3 seconds spent in Sit, 30.7 of the 31 are gone and the text reads 0 while the
  // player still sits. The half second after it crosses the end.
  room.Run("wait 30.4");
  EXPECT_TRUE(room.InRoom());
  EXPECT_EQ(room.Text("st_time"), "0");
  room.Run("wait 0.5");
  EXPECT_TRUE(room.InHall());
  EXPECT_EQ(room.net.calls, Strings{"leave table"});
  EXPECT_EQ(room.Coins(), kCoins);
}

TEST(ArenaTable, ReadyShortOfTheFeeOpensTheShopAndALaterTurnToChampionChargesOrUnseats) {
  for (const bool can_pay_later : {true, false}) {
    Room room;
    // One coin short of the fee of 100, the nearest sum that must be refused.
    room.game.currency.m_cash = 99;
    room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
    room.Run("tap arena_inside/btn_ready");
    EXPECT_TRUE(room.game.ui.IsOpen("iapshop"));
    EXPECT_EQ(room.Coins(), 99);
    EXPECT_EQ(room.Text("dt_aroom_prize"), "100/500");
    EXPECT_FALSE(room.Visible("dt_arena_ready_state_other"));
    EXPECT_TRUE(room.net.calls.empty());
    room.game.ui.Close("iapshop");
    room.game.ui.Close("jetonpack");
    room.Run("wait 5");
    // 5.3 of the 31 seconds are gone and 25.7 remain, so a visit to the shop neither stops nor
    // restarts the wait.
    EXPECT_EQ(room.Text("st_time"), "25") << "the wait runs on";

    // The champion left and the server hands the player his chair.
    if (can_pay_later) room.game.currency.m_cash = 150;
    // The first round's fee is still unpaid when the chair changes, so it falls due here: 150
    // coins become 50, while 99 do not cover it and the player leaves the table.
    EXPECT_EQ(room.Desktop("TurnChampion", 1.0), 1);
    room.Run("wait 1");
    if (can_pay_later) {
      EXPECT_EQ(room.Coins(), 50);
      EXPECT_TRUE(room.InRoom());
      EXPECT_EQ(room.game.game_mgr.m_chairid, 1);
      EXPECT_FALSE(room.Visible("btn_ready"));
      EXPECT_FALSE(room.Visible("dt_arena_continue_fee"));
      // Nearly twice the challenger's 31 seconds, so a wait carried over from the old chair would
      // have ended.
      room.Run("wait 60");
      EXPECT_TRUE(room.InRoom()) << "the champion of round 1 waits as long as it takes";
    } else {
      EXPECT_EQ(room.Coins(), 99) << "nothing taken, nothing given";
      EXPECT_TRUE(room.InHall()) << "a champion who cannot pay does not hold the table";
      EXPECT_EQ(room.net.calls, Strings{"leave table"});
    }
  }
}

TEST(ArenaTable, ChampionOfRoundOneLeavingByTheButtonGetsHisFeeBackOnlyWhenHePaidIt) {
  for (const bool paid : {true, false}) {
    Room room;
    if (paid) {
      room.SitFromHall(1);
      EXPECT_EQ(room.Coins(), kCoins - 100);
      EXPECT_EQ(room.Text("dt_aroom_prize"), "100/500");
    } else {
      // Opening the room as after a match, without PayFee, leaves the purse at 5000, and the room
      // knows of no fee to return.
      room.Sit(1, 1, ArenaTablePage::kTypeAfterMatch);
    }
    EXPECT_EQ(room.Text("st_time"), "") << "no wait in round 1";
    room.Run("tap arena_inside/btn_return");
    room.Run("wait 0.3");
    ASSERT_TRUE(room.game.ui.IsOpen("info"));
    EXPECT_EQ(room.Get("info/dt_info_content")["symbol"], "tip_quit_arena");
    EXPECT_TRUE(room.Get("info/btn_close_info")["visible"].get<bool>());
    // The question has two ways out: this button dismisses it and keeps the seat, the other one
    // confirms and leaves.
    room.Run("tap info/btn_close_info");
    room.Run("wait 0.3");
    EXPECT_TRUE(room.InRoom()) << "the close button only closes the question";
    room.Run("tap arena_inside/btn_return");
    room.Run("wait 0.3");
    room.Run("tap info/btn_info");
    EXPECT_TRUE(room.InHall());
    // A paid fee goes 5000, 4900, 5000. Without one the purse was not touched, and a refund given
    // anyway would show as 5100.
    EXPECT_EQ(room.Coins(), kCoins) << "the fee back once, when there was one";
    EXPECT_EQ(room.net.Count("leave table"), 1);
  }
}

TEST(ArenaTable,
     ChampionAloneFromRoundTwoCashesOutAfterNinetyOneSecondsAndAWaitingChallengerPausesIt) {
  // The wait of 91 seconds is followed across a pause, so the waits below add up: 30.3 seconds
  // before the challenger sits and 61 after he is gone.
  Room room;
  room.Sit(1, 2, ArenaTablePage::kTypeAfterMatch, std::nullopt);
  EXPECT_TRUE(room.Visible("win_waiting_1"));
  EXPECT_TRUE(room.Visible("card_challenger_empty"));
  EXPECT_EQ(room.Text("dt_aroom_prize"), "200/500");
  room.Run("wait 30");
  // 91 less 30.3 leaves 60.7, shown as 60.
  EXPECT_EQ(room.Text("st_time"), "60");
  room.Seats(2, Other{});
  // Longer than the 60.7 seconds left, so the champion would have been cashed out if the clock
  // still ran.
  room.Run("wait 100");
  EXPECT_TRUE(room.InRoom()) << "paused while a challenger sits";
  EXPECT_EQ(room.Text("st_time"), "");
  EXPECT_FALSE(room.Visible("card_challenger_empty"));
  // The empty chair resumes the wait where it stood. After 60 more seconds 0.7 remain, and the
  // next second ends it; a wait begun anew would still have half a minute to go.
  room.Seats(2);
  room.Run("wait 60");
  EXPECT_TRUE(room.InRoom());
  EXPECT_EQ(room.Coins(), kCoins);
  room.Run("wait 1");
  EXPECT_TRUE(room.InHall());
  EXPECT_EQ(room.Coins(), kCoins + 160) << "four fifths of 200, rounded down";
  // The daily task grows by the coins paid out, not by one for the cash-out.
  EXPECT_EQ(room.game.record_userdata.GetDailyTaskCount("daily_task_arena_coin"), 160);
  EXPECT_TRUE(room.game.ui.IsOpen("getbox"));
}

TEST(ArenaTable, ChampionAnswersTheChallengersReadyAndStartsTheMatchUnlessTheChallengerLeaves) {
  for (const bool leaves : {false, true}) {
    Room room;
    room.SitFromHall(1);
    EXPECT_EQ(room.Symbol("dt_arena_ready_state_other"), "wifi_getting_ready");
    EXPECT_FALSE(room.Visible("dt_arena_ready_state_self"));
    EXPECT_FALSE(room.Visible("btn_ready"));
    // The champion has no Ready button. The challenger's report makes the room answer for him,
    // which also locks the way back.
    EXPECT_EQ(room.Desktop("OtherReady"), 1);
    EXPECT_EQ(room.net.calls, Strings{"ready 1"});
    EXPECT_EQ(room.Symbol("dt_arena_ready_state_other"), "wifi_text6");
    EXPECT_FALSE(room.Enabled("btn_return"));
    room.Run("wait 1");
    EXPECT_EQ(room.Text("dt_aroom_prize"), "200/500");

    EXPECT_EQ(room.Desktop("CreateRoom"), 1);
    room.net.room_users = 2;
    // The update comes twice on purpose: the second must not begin another countdown or cause a
    // second start, and the list below allows one.
    EXPECT_EQ(room.Desktop("UserUpdate"), 1);
    EXPECT_EQ(room.Desktop("UserUpdate"), 1);
    // Halfway through the 4 seconds. The opponent leaves here in one case, and the 3 seconds that
    // follow carry both cases past the moment of the start.
    room.Run("wait 2");
    if (leaves) {
      EXPECT_EQ(room.Desktop("OtherLeave"), 1);
      // The seat update with an empty chair follows the event. The challenger's fee drops out of
      // the pool, 200 back to 100, and the champion waits for the next one in his own chair.
      room.Seats(1);
    }
    room.Run("wait 3");
    const std::string info = room.game.GetUserInfo().info;
    const Strings started = {"ready 1", "create 2 " + info, "start"};
    const Strings stopped = {"ready 1", "create 2 " + info};
    EXPECT_EQ(room.net.calls, leaves ? stopped : started) << "one start after 4 s";
    if (leaves) {
      EXPECT_EQ(room.Text("dt_aroom_prize"), "100/500") << "the champion's fee alone";
      EXPECT_TRUE(room.Visible("win_waiting_1"));
      EXPECT_FALSE(room.Enabled("btn_chat"));
      EXPECT_EQ(room.game.game_mgr.m_chairid, 1);
    }
  }
}

TEST(ArenaTable, MatchServerOutOfReachReturnsTheChallengersFeeOnlyWhenItWasPaid) {
  for (const bool paid : {true, false}) {
    Room room;
    room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
    if (paid) room.Run("tap arena_inside/btn_ready");
    EXPECT_EQ(room.Desktop("ConnectGameServerFailed"), 1);
    EXPECT_TRUE(room.InHall());
    // A paid challenger goes 5000, 4900, 5000. The unpaid one has nothing to get back, sees no
    // getbox page and reads a different message.
    EXPECT_EQ(room.Coins(), kCoins) << "exactly the fee back, or nothing";
    EXPECT_EQ(room.game.ui.IsOpen("getbox"), paid);
    EXPECT_EQ(room.Get("info/dt_info_content")["symbol"],
              paid ? "talk_text5" : "arena_table_no_server");
  }
  Room champion;
  champion.SitFromHall(1);
  // The same event does not concern a champion in his chair: it is left unhandled and he stays.
  EXPECT_EQ(champion.Desktop("ConnectGameServerFailed"), 0);
  EXPECT_TRUE(champion.InRoom());
}

TEST(ArenaTable,
     ChallengerMadeChampionByALeavingOpponentKeepsTheWaitHeHadUnlessTheServerRestartsIt) {
  for (const bool restarted : {false, true}) {
    Room room;
    // Overwrites the table the fixture described, before the room opens, so that round 3 exists
    // and three fees lie behind it.
    room.game.game_mgr.m_tableinfo[kTable].maxround = 3;
    room.game.game_mgr.m_tableinfo[kTable].prizeList = {100, 100, 300, 800};
    room.Sit(2, 3, ArenaTablePage::kTypeAfterMatch);
    // 18.8 of the 31 seconds are gone with the opening, which leaves 12.2 and the text 12.
    room.Run("wait 18.5");
    EXPECT_EQ(room.Text("st_time"), "12");
    EXPECT_EQ(room.Desktop("OtherLeave"), 1);
    room.Seats(3);
    EXPECT_EQ(room.game.game_mgr.m_chairid, 1);
    EXPECT_FALSE(room.Visible("btn_ready"));
    if (restarted) {
      // The server's own event replaces the rest of the old wait with the champion's 91 seconds;
      // 0.1 later 90.9 remain, shown as 90.
      room.Desktop("TurnChampion", 1.0);
      room.Run("wait 0.1");
      EXPECT_EQ(room.Text("st_time"), "90");
    }
    // Just beyond the 12.2 seconds left. The wait that was kept ends in the cash-out, while the
    // restarted one has most of its time ahead.
    room.Run("wait 12.5");
    EXPECT_EQ(room.InRoom(), restarted);
    if (!restarted) {
      // Three fees count in round 3, 500 together. The 800 of this round was not paid and does not
      // enter.
      EXPECT_EQ(room.Coins(), kCoins + 400) << "four fifths of 100, 100 and 300";
    }
  }
}

TEST(ArenaTable, BackAfterALostRoundAChallengerShortOfTheNextFeeIsOfferedTheFirstGiftPack) {
  Room room;
  // Round 2 costs 300, so 50 coins are too few, and the offer comes with the opening, before Ready
  // is touched.
  room.game.currency.m_cash = 50;
  room.Sit(2, 2, ArenaTablePage::kTypeAfterMatch);
  EXPECT_TRUE(room.game.ui.IsOpen("giftshop"));
  EXPECT_EQ(room.Text("dt_arena_continue_fee"), "300");
}

TEST(ArenaTable, ChatLinesShowInTheirChairsBubbleAndTheChatDialogOffersNoEmoticons) {
  Room room;
  room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
  // The player sits in chair 2 and this line appears in the bubble of chair 1. "3_2" shows the
  // picture talk_3, while "goodgame_1" below shows its text; the part after the underscore is not
  // displayed in either.
  room.game.game_mgr.Talk("3_2", true);
  EXPECT_TRUE(room.Visible("chatbox1"));
  EXPECT_EQ(room.Symbol("chatbox_text1"), "talk_3");
  EXPECT_FALSE(room.Visible("chatbox2"));
  room.Page().Talk("goodgame_1", 2);
  EXPECT_EQ(room.Text("chatbox_text2"), "goodgame");
  // There is no chair 7. The call has to pass without harm to the bubbles or the run.
  room.Page().Talk("x_9", 7);
  room.Run("wait 5");
  EXPECT_FALSE(room.Visible("chatbox1")) << "a bubble fades";

  room.Run("tap arena_inside/btn_chat");
  ASSERT_TRUE(room.game.ui.IsOpen("talkbox"));
  EXPECT_FALSE(room.Get("talkbox/rbtn_chat_2")["enabled"].get<bool>());
  EXPECT_EQ(room.Page().SeatHead(1), 14) << "the history shows the seated opponent's head";
  EXPECT_EQ(room.Page().SeatHead(2), room.game.record_userdata.data.userinfo.head);
}

TEST(ArenaTable, OpeningDropsAnEarlierOpponentLeftReportAndTheBackKeyDoesNothing) {
  Room room;
  // Set before the room opens, as a report left from an earlier match would be. Kept, it could be
  // taken for the present opponent's leaving.
  room.game.game_mgr.m_ohherleave = true;
  room.Sit(2, 1, ArenaTablePage::kTypeFromHall);
  EXPECT_FALSE(room.game.game_mgr.m_ohherleave);
  // Key 27 is Escape. It neither leaves the room nor brings up the question that the return button
  // asks.
  room.Run("key 27");
  EXPECT_TRUE(room.InRoom());
  EXPECT_FALSE(room.game.ui.IsOpen("info"));
}

TEST(ArenaTable, EveryTextAndPictureOfTheRoomIsThereInBothLanguages) {
  for (const char* language : {"en", "chs"}) {
    Room room(language);
    room.SitFromHall(1);
    // The steps bring up a chat bubble, the quit question, both ready marks and the flight to the
    // pool, so the check at the end covers these states and not just the room as it opens.
    room.Page().Talk("hello_1", 1);
    room.Run("tap arena_inside/btn_return");
    // Closed without an answer, so the player keeps his seat and the ready event still finds the
    // room.
    room.game.ui.Close("info");
    room.Desktop("OtherReady");
    room.Run("wait 1");
    EXPECT_EQ(room.Problems(), Strings{}) << language;
  }
}

}  // namespace
}  // namespace game
