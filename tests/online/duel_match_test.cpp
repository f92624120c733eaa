// Two real games find each other through a real server and play a staked duel by real touches:
// the mode hub, the city, the search, the card of the other player, the stakes, the match over
// the server's relay, the chat, the result and a rematch. After each stroke both tables are the
// same to the last bit and both judges say the same; every coin is accounted for.

#include <gtest/gtest.h>

#include <asio/executor_work_guard.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "game/scripts/tables/level_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/pages/chat_talkbox.h"
#include "game/ui/pages/versus_page.h"
#include "online/lan_players.h"
#include "support/loopback_server.h"
#include "support/net_proxy.h"

namespace online {
namespace {

using nlohmann::json;
using testing_support::LoopbackServer;

apps::HostOptions WithServer(apps::HostOptions options, const std::string& address,
                             const std::string& name) {
  options.server = address;
  options.name = name;
  return options;
}

// A game that speaks to the test's server.
struct Duelist : Player {
  Duelist(const std::filesystem::path& folder, std::uint64_t seed, const std::string& address,
          const std::string& name)
      : Player(WithServer(test::DrivenOptionsIn(folder, seed), address, name)) {
    // A player who wins often in the first city is matched with people, not with the computer.
    game.record_userdata.data.levelWinRate[0] = "wwwwwwwwww";
  }
};

// A rule message as the other side reads it: the own "you" is the other's "he" or "him".
std::string AsTheOtherSees(const std::string& id) {
  const auto swap = [&](const std::string& from, const std::string& to) {
    return id.rfind(from, 0) == 0 ? to + id.substr(from.size()) : std::string();
  };
  for (const auto& [mine, theirs] :
       {std::pair{"rule_you_turn", "rule_him_turn"}, std::pair{"rule_you_call", "rule_him_call"},
        std::pair{"rule_you_", "rule_he_"}}) {
    if (std::string seen = swap(mine, theirs); !seen.empty()) return seen;
    if (std::string seen = swap(theirs, mine); !seen.empty()) return seen;
  }
  return id;
}

// The server's io_context run on a thread of its own, for games whose frames take real time and
// so cannot also serve it; it stops before the server goes.
class ServedApart {
 public:
  explicit ServedApart(asio::io_context& io)
      : io_(io), work_(asio::make_work_guard(io)), thread_([&io] { io.run(); }) {}
  ~ServedApart() {
    work_.reset();
    io_.stop();
    thread_.join();
  }

 private:
  asio::io_context& io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

class DuelRig : public ::testing::Test {
 protected:
  static constexpr int kCity = 1;
  static constexpr std::chrono::milliseconds kBadRoadDelay{300};

  // Straight to the server, polled with the frames; or through a proxy that delays, stalls and
  // cuts, with the server on its own thread and the frames in real time.
  explicit DuelRig(bool bad_road)
      : proxy(bad_road
                  ? std::make_unique<testing_support::NetProxy>(server.Address(), kBadRoadDelay)
                  : nullptr),
        served(bad_road ? std::make_unique<ServedApart>(server.Io()) : nullptr) {}

  std::string Where() const { return proxy ? proxy->Address() : server.Address(); }

  LoopbackServer server;
  std::unique_ptr<testing_support::NetProxy> proxy;
  std::unique_ptr<ServedApart> served;
  test::FreshFolder first_folder{"duel-a"};
  test::FreshFolder second_folder{"duel-b"};
  Duelist a{first_folder, 41, Where(), "Ann"};
  Duelist b{second_folder, 42, Where(), "Bob"};
  int a_strokes = 0;
  int b_strokes = 0;

  // Both games (and the server, unless it has its own thread), frame by frame, until `done`, for
  // at most `seconds` of the games' clocks.
  bool Run(double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Serve();
      a.driver.Frame();
      Serve();
      b.driver.Frame();
    }
    return done();
  }
  void Serve() {
    if (served) return;
    server.Io().poll();
    server.Io().restart();
  }
  // A command of one side, then the server hears what it sent.
  void Do(Player& side, const std::string& command) {
    side.Do(command);
    Serve();
  }
  double Coins(Player& side) { return side.game.currency.m_cash; }
  int Level(Player& side) { return side.game.record_userdata.GetLv(); }
  // The coins of the levels a side rose by since `before`.
  int LevelRewards(Player& side, int before) {
    int coins = 0;
    for (int level = before + 1; level <= Level(side); ++level)
      coins += game::exl_grade_data.reward[static_cast<std::size_t>(level - 1)];
    return coins;
  }
  // The popups of a match's end (a level's reward, the gain) closed by the back key.
  void ClosePopups(Player& side) {
    for (int key = 0; key < 5 && !side.Dialogs().empty(); ++key) {
      Do(side, "key 27");
      Run(0.5, [] { return false; });
    }
    EXPECT_EQ(side.Dialogs(), test::DriverChecks::Strings{});
  }

  // The city carousel turned by drags until the city's card is in front.
  static void TurnTo(Player& side, int city) {
    for (int drag = 0; drag < 10 && side.FrontCity() != city; ++drag) {
      const int front = side.FrontCity();
      ASSERT_NE(front, 0) << "a city's card is in front";
      side.Do("drag " + side.FrontCard("btn_startgame") + (front > city ? " 160" : " -160") +
              " 0 0.5");
      side.Do("wait 1");
    }
    ASSERT_EQ(side.FrontCity(), city);
  }

  // Both go from the mode hub to the first city's start; the search pairs them, each sees the
  // other's card, the stakes go in and the match loads.
  void FindEachOther() {
    for (Player* side : {&a, &b}) {
      side->ToTheHub();
      Do(*side, "tap gamemodel/btn_model_pk");
      side->Do("until level 10");
      TurnTo(*side, kCity);
    }
    Do(a, "tap " + a.FrontCard("btn_startgame"));
    Do(b, "tap " + b.FrontCard("btn_startgame"));
    ASSERT_TRUE(Run(20, [&] { return a.game.ui.IsOpen("vs") && b.game.ui.IsOpen("vs"); }));
    ASSERT_TRUE(Run(30, [&] {
      return a.Mgr().m_mode == game::MODE_WIFI && b.Mgr().m_mode == game::MODE_WIFI;
    })) << "the search pairs the two";
    EXPECT_EQ(a.Text("vs/other_name"), "Bob") << "each sees the other's card";
    EXPECT_EQ(b.Text("vs/other_name"), "Ann");
  }

  void UntilLoaded() {
    ASSERT_TRUE(Run(60, [&] { return a.OurTurn() || b.OurTurn(); }))
        << "both load the match and one side has the break";
    EXPECT_EQ(a.Table().Difference(b.Table()), "") << "both rack the host's order";
  }

  // The side whose turn it is plays one shot; then both play it out.
  void PlayOneShot() {
    Player& shooter = a.OurTurn() ? a : b;
    ASSERT_TRUE(shooter.OurTurn());
    ++(&shooter == &a ? a_strokes : b_strokes);
    Do(shooter, "autoplay 1");
    ASSERT_TRUE(Run(60, [&] {
      return (a.AtRest() && b.AtRest() && a.Mgr().m_curRound == b.Mgr().m_curRound) ||
             (a.Mgr().m_bGameOver && b.Mgr().m_bGameOver);
    })) << "both tables come to rest and judge the shot";
    Run(2, [&] { return a.OurTurn() || b.OurTurn() || a.Mgr().m_bGameOver; });
  }

  // Shots until the match is over, each compared on both sides.
  void PlayToTheEnd(int most) {
    for (int shot = 1; shot <= most && !a.Mgr().m_bGameOver; ++shot) {
      SCOPED_TRACE("shot " + std::to_string(shot));
      ASSERT_TRUE(Run(10, [&] { return a.OurTurn() || b.OurTurn(); }));
      PlayOneShot();
      if (HasFatalFailure()) return;
      Compare();
    }
  }

  // Both tables the same to the last bit, and both judges of one mind.
  void Compare() {
    ASSERT_EQ(a.Table().Difference(b.Table()), "");
    {
      const json here = a.Match();
      const json there = b.Match();
      EXPECT_EQ(here["turn"].get<int>(), 3 - there["turn"].get<int>()) << "the same player's turn";
      EXPECT_EQ(here["groups"][0], there["groups"][1]);
      EXPECT_EQ(here["groups"][1], there["groups"][0]);
      EXPECT_EQ(here["in_hand"], there["in_hand"]);
      EXPECT_EQ(AsTheOtherSees(here["message"]), there["message"]) << "the same rule message";
      ASSERT_EQ(here["over"], there["over"]);
      if (here["over"].get<bool>()) {
        EXPECT_NE(here["won"], there["won"]);
      }
    }
  }
};

class DuelMatch : public DuelRig {
 protected:
  DuelMatch() : DuelRig(false) {}
};

class DuelOverABadRoad : public DuelRig {
 protected:
  DuelOverABadRoad() : DuelRig(true) {}
};

TEST_F(DuelMatch, TwoGamesFindEachOtherPlayTheSameMatchTalkAndPlayAgain) {
  const game::LevelData& city = game::exl_level_data[kCity - 1];
  const double a_coins = Coins(a);
  const double b_coins = Coins(b);
  const int a_level = Level(a);
  const int b_level = Level(b);
  FindEachOther();
  UntilLoaded();
  EXPECT_EQ(Coins(a), a_coins - city.fee) << "the fee, once";
  EXPECT_EQ(Coins(b), b_coins - city.fee);

  // A typed line, a ready phrase and an emoticon of one side reach the other's bubbles.
  Do(a, "tap game/btn_talk");
  a.Do("until talkbox 5");
  a.Do("tap talkbox/btn_wirtetext");
  Do(a, "accept hello_there");
  ASSERT_TRUE(Run(5, [&] { return b.Text("game/talktext2") == "hellothere"; }))
      << "the typed line, its _ taken out: " << b.Text("game/talktext2");
  Do(b, "tap game/btn_talk");
  b.Do("until talkbox 5");
  Do(b, "tap talkbox/btn_default_text#3");
  ASSERT_TRUE(Run(5, [&] { return a.Symbol("game/talktext2") == "talk_3"; }));
  Do(a, "tap game/btn_emoticon");
  a.Do("until talkbox 5");
  Do(a, "tap talkbox/btn_emotion#5");
  ASSERT_TRUE(Run(5, [&] { return b.Symbol("game/emoticon_2") == "dadot5"; }));

  PlayToTheEnd(200);
  ASSERT_TRUE(a.Match()["over"]) << "the match is played to its end";
  EXPECT_GT(a_strokes, 0);
  EXPECT_GT(b_strokes, 0) << "both sides struck, and each played the other's strokes";
  const bool a_won = a.Match()["won"];

  // The result view on both sides: the pot goes to the winner, both ask again at once, and both
  // presses of the again button restart the stakes with the same opponent.
  ASSERT_TRUE(Run(30, [&] {
    return a.Shown("vs/btn_gambling_room_start") && b.Shown("vs/btn_gambling_room_start");
  }));
  Player& winner = a_won ? a : b;
  Player& loser = a_won ? b : a;
  const double winner_before = a_won ? a_coins : b_coins;
  const double loser_before = a_won ? b_coins : a_coins;
  EXPECT_EQ(Coins(winner),
            winner_before - city.fee + city.prize + LevelRewards(winner, a_won ? a_level : b_level))
      << "the pot is the city's prize";
  EXPECT_EQ(Coins(loser), loser_before - city.fee + LevelRewards(loser, a_won ? b_level : a_level));
  ClosePopups(a);
  ClosePopups(b);
  ASSERT_TRUE(Run(10, [&] {
    return a.Get("vs/btn_gambling_room_start")["enabled"] &&
           b.Get("vs/btn_gambling_room_start")["enabled"];
  })) << "each side has heard the other's own request";
  const double winner_mid = Coins(winner), loser_mid = Coins(loser);
  Do(loser, "tap vs/btn_gambling_room_start");
  Do(winner, "tap vs/btn_gambling_room_start");
  ASSERT_TRUE(Run(60, [&] {
    return a.Mgr().m_mode == game::MODE_WIFI && (a.OurTurn() || b.OurTurn()) &&
           !a.game.ui.IsOpen("vs") && !b.game.ui.IsOpen("vs");
  })) << "the second match loads on both sides";
  EXPECT_EQ(Coins(winner), winner_mid - city.fee) << "the rematch's fee, once";
  EXPECT_EQ(Coins(loser), loser_mid - city.fee);
  EXPECT_EQ(a.Table().Difference(b.Table()), "");
  PlayToTheEnd(3);
  EXPECT_EQ(a.Problems(), test::DriverChecks::Strings{});
  EXPECT_EQ(b.Problems(), test::DriverChecks::Strings{});
}

TEST_F(DuelOverABadRoad, TheMatchGoesOnThroughDelayAStallAndACutInTheMiddleOfATurn) {
  a.Do("pace on");
  b.Do("pace on");
  FindEachOther();
  UntilLoaded();
  PlayToTheEnd(2);

  // Everything between the games and the server waits two seconds; the shot waits with it.
  proxy->Stall(std::chrono::seconds(2));
  PlayToTheEnd(1);

  // A stroke held back in a stall and lost with a cut: both pause, both links come back within
  // the grace, and the stroke is played where it was lost.
  ASSERT_TRUE(Run(10, [&] { return a.OurTurn() || b.OurTurn(); }));
  Player& shooter = a.OurTurn() ? a : b;
  const int shots = shooter.Net().Match()->Shots();
  proxy->Stall(std::chrono::seconds(8));
  Do(shooter, "autoplay 1");
  ASSERT_EQ(shooter.Net().Match()->Shots(), shots + 1) << "the stroke is struck";
  proxy->Cut();
  ASSERT_TRUE(Run(10, [&] { return a.Mgr().m_bPause && b.Mgr().m_bPause; })) << "both pause";
  EXPECT_TRUE(a.Shown("game/link_texttip"));
  ASSERT_TRUE(Run(30, [&] { return !a.Mgr().m_bPause && !b.Mgr().m_bPause; }))
      << "both links come back and the match goes on";
  EXPECT_EQ(a.Mgr().m_mode, game::MODE_WIFI) << "no computer took a side";
  EXPECT_EQ(b.Mgr().m_mode, game::MODE_WIFI);
  ASSERT_TRUE(Run(30, [&] {
    return a.AtRest() && b.AtRest() && a.Mgr().m_curRound == b.Mgr().m_curRound &&
           a.Net().Match()->Shots() == shots + 1 && b.Net().Match()->Shots() == shots + 1;
  })) << "the lost stroke is played on the other side";
  Compare();
  PlayToTheEnd(2);
  EXPECT_EQ(a.Net().Match()->Shots(), b.Net().Match()->Shots());
}

}  // namespace
}  // namespace online
