// Two real games find each other through a real server and play a staked duel by real touches:
// the mode hub, the city, the search, the card of the other player, the stakes, the match over
// the server's relay, the chat, the result and a rematch. After each stroke both tables are the
// same to the last bit and both judges say the same; every coin is accounted for.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game/scripts/tables/level_table.h"
#include "online/player_pair.h"

namespace online {
namespace {

class DuelRig : public PlayerPair {
 protected:
  static constexpr int kCity = 1;

  explicit DuelRig(Road road) : PlayerPair({"duel-a", 41, "Ann"}, {"duel-b", 42, "Bob"}, road) {
    // A player who wins often in the first city is matched with people, not with the computer.
    for (Player* side : {&a, &b}) side->game.record_userdata.data.levelWinRate[0] = "wwwwwwwwww";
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
};

class DuelMatch : public DuelRig {
 protected:
  DuelMatch() : DuelRig(Road::kServer) {}
};

class DuelOverABadRoad : public DuelRig {
 protected:
  DuelOverABadRoad() : DuelRig(Road::kBadServerRoad) {}
};

TEST_F(DuelMatch, TwoGamesFindEachOtherPlayTheSameMatchTalkAndPlayAgain) {
  const game::LevelData& city = game::exl_level_data[kCity - 1];
  const double a_coins = a.Coins();
  const double b_coins = b.Coins();
  const int a_level = a.Level();
  const int b_level = b.Level();
  FindEachOther();
  UntilLoaded();
  EXPECT_EQ(a.Coins(), a_coins - city.fee) << "the fee, once";
  EXPECT_EQ(b.Coins(), b_coins - city.fee);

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
  EXPECT_EQ(winner.Coins(), winner_before - city.fee + city.prize +
                                test::LevelRewards(a_won ? a_level : b_level, winner.Level()))
      << "the pot is the city's prize";
  EXPECT_EQ(loser.Coins(),
            loser_before - city.fee + test::LevelRewards(a_won ? b_level : a_level, loser.Level()));
  CloseDialogs(a);
  CloseDialogs(b);
  ASSERT_TRUE(Run(10, [&] {
    return a.Get("vs/btn_gambling_room_start")["enabled"] &&
           b.Get("vs/btn_gambling_room_start")["enabled"];
  })) << "each side has heard the other's own request";
  const double winner_mid = winner.Coins(), loser_mid = loser.Coins();
  Do(loser, "tap vs/btn_gambling_room_start");
  Do(winner, "tap vs/btn_gambling_room_start");
  ASSERT_TRUE(Run(60, [&] {
    return a.Mgr().m_mode == game::MODE_WIFI && (a.OurTurn() || b.OurTurn()) &&
           !a.game.ui.IsOpen("vs") && !b.game.ui.IsOpen("vs");
  })) << "the second match loads on both sides";
  EXPECT_EQ(winner.Coins(), winner_mid - city.fee) << "the rematch's fee, once";
  EXPECT_EQ(loser.Coins(), loser_mid - city.fee);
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
