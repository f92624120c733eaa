// The turn clock on a running match: whole seconds, the time-out, the countdown sound, the clock of
// a network match, the lessons without a clock, the in-game hints, the combo of kept turns and the
// opening aim.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/system/random_source.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/tables/level_table.h"
#include "support/fake_balls.h"
#include "support/fake_hud.h"
#include "support/started_game.h"

namespace game {
namespace {

constexpr const char* kMatchGraph = "graph/game_timer.xml";

class TurnClock : public test::StartedGame {
 protected:
  GameMgr& mgr() { return host.game.game_mgr; }

  // A match started as the menus start it, run until its first turn has begun, on the HUD.
  void StartMatch(int mode, int level = 1) {
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(mode, level);
    host.StartLevel();
    ASSERT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 1; }, 5));
    mgr().m_hud = &hud;
  }
  // A network match: the loading page starts the match graph once the scene stands.
  void StartNetworkMatch() {
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(MODE_WIFI, 1);
    host.StartLevel();
    host.Frame();
    ASSERT_TRUE(host.graphs.Start(kMatchGraph));
    ASSERT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 1; }, 5));
    mgr().m_hud = &hud;
  }
  // A fresh match on the scene that stands, with the player of this device at the table.
  void NewMatchLocalFirst(int mode) {
    mgr().SetLevel(mode, 1);
    mgr().InitGame();
    mgr().m_hud = &hud;
    std::vector<PlayerInfo>& players = mgr().m_playerInfoList;
    players[0].order = 1;
    players[1].order = 2;
    mgr().m_curOrder = 1;
    mgr().m_curPlayerInfo = &players[0];
    mgr().m_waitingPlayerInfo = &players[1];
  }
  // The turn passes to the other player and his turn begins.
  void NextPlayer() {
    mgr().ChangePlayer();
    mgr().RoundBegin();
  }
  // Spends draws of the game's source until the next one is below `limit` (at least `limit` when
  // `below` is false), so that the hint drawn next is certain.
  void NextDraw(bool below, double limit) {
    for (;;) {
      engine::RandomSource peek = host.random;
      if ((peek.Uniform() < limit) == below) return;
      host.random.Uniform();
    }
  }
  int Countdowns() const {
    int n = 0;
    for (const auto& [path, loops] : host.audio.played) {
      n += path == Audio::GetSoundFile("countdown") && loops == -1 ? 1 : 0;
    }
    return n;
  }
  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : hud.calls) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  // The channel of the sound played last: the recording audio numbers them from 1.
  int LastChannel() const { return static_cast<int>(host.audio.played.size()); }

  test::RecordingHud hud;
};

TEST_F(TurnClock, ShowsWholeSecondsRoundedDownAndRunsOutInTheFirstFrameWithOneSecondLeft) {
  StartMatch(MODE_LOCAL);
  mgr().m_roundDur = 25.36;
  const int first = mgr().m_curOrder;
  const int round = mgr().m_curRound;
  struct Step {
    double used;  // seconds of the turn used after this frame
    int shown;
    int countdowns;
    bool out;
  };
  const Step steps[] = {{1.0 / 60, 25, 0, false}, {0.76, 24, 0, false}, {14.66, 10, 0, false},
                        {16.0, 9, 1, false},      {24.16, 1, 1, false}, {24.37, 0, 1, true}};
  double used = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.used);
    mgr().Update(s.used - used);
    used = s.used;
    ASSERT_FALSE(hud.clock.empty());
    EXPECT_EQ(hud.clock.back(), s.shown);
    EXPECT_EQ(Countdowns(), s.countdowns);
    EXPECT_EQ(mgr().m_curRound, s.out ? round + 1 : round);
  }
  EXPECT_EQ(host.audio.stopped.size(), 1u) << "the time-out stops the countdown";
  // The turn ran out with no ball moving: a foul, the other player has ball in hand.
  EXPECT_EQ(mgr().m_curOrder, 3 - first);
  EXPECT_TRUE(mgr().m_bMovable);
  EXPECT_TRUE(host.table.Service().View().in_hand);
  // The break is still to be played, so the next turn announces it.
  EXPECT_EQ(Lines("ShowGameInfo"),
            (std::vector<std::string>{"ShowGameInfo rule_time_up rule_he_move",
                                      "ShowGameInfo rule_you_break"}));

  // Exactly one second left is out too; each turn has its own countdown.
  mgr().m_roundDur = 30;
  mgr().Update(28.5);
  EXPECT_EQ(mgr().m_curRound, round + 1);
  mgr().Update(0.5);
  EXPECT_EQ(mgr().m_curRound, round + 2);
  EXPECT_EQ(mgr().m_curOrder, first);
  EXPECT_EQ(Countdowns(), 2);
  EXPECT_EQ(host.audio.stopped.size(), 2u);
}

TEST_F(TurnClock, TheStrokeStopsTheCountdownAndHidesTheClockUntilTheNextTurn) {
  StartMatch(MODE_LOCAL);
  mgr().m_roundDur = 30;
  mgr().Update(20);
  EXPECT_EQ(Countdowns(), 0) << "ten seconds left is not less than ten";
  mgr().Update(1);
  mgr().Update(1);
  ASSERT_EQ(Countdowns(), 1);
  const int countdown = LastChannel();

  // The power bar's stroke.
  mgr().HitWhiteBall();
  mgr().BallHit();
  EXPECT_EQ(host.audio.stopped, std::vector<int>{countdown});
  const int round = mgr().m_curRound;
  hud.clock.clear();
  for (int i = 0; i < 5; ++i) mgr().Update(10);
  EXPECT_EQ(hud.clock, std::vector<int>(5, -1));
  EXPECT_EQ(mgr().m_curRound, round) << "a struck turn never runs out";
  EXPECT_EQ(Countdowns(), 1);

  host.game.ChangePlayer();  // the table came to rest
  ASSERT_EQ(mgr().m_curRound, round + 1);
  mgr().Update(1.0 / 60);
  EXPECT_GE(hud.clock.back(), 0);
}

TEST_F(TurnClock, ANetworkMatchShowsNoClockAndNeverRunsOutUntilThePeerIsReady) {
  for (const bool is_host : {true, false}) {
    SCOPED_TRACE(is_host);
    test::TestHost side;
    side.network.host = is_host;
    side.Start();
    GameMgr& m = side.game.game_mgr;
    m.SetLevelData(*FindLevel(1));
    m.SetLevel(MODE_WIFI, 1);
    side.StartLevel();
    side.Frame();
    ASSERT_TRUE(side.graphs.Start(kMatchGraph));
    ASSERT_TRUE(side.RunUntil([&m] { return m.m_curRound >= 1; }, 5));
    test::RecordingHud peer_hud;
    m.m_hud = &peer_hud;

    ASSERT_EQ(side.network.play_commands.size(), 1u);
    const auto& ready = side.network.play_commands[0];
    EXPECT_EQ(ready.id, 3);
    // The host names the order the peer plays in; the guest only says it is ready.
    EXPECT_EQ(ready.number, is_host ? 3 - m.m_playerInfoList[0].order : -1);
    EXPECT_EQ(ready.text, "cue");
    EXPECT_TRUE(m.m_playerInfoList[0].bready.value_or(false));

    const int round = m.m_curRound;
    for (int i = 0; i < 6; ++i) m.Update(10);
    EXPECT_EQ(peer_hud.clock, std::vector<int>(6, -1));
    EXPECT_EQ(m.m_curRound, round);

    m.CleintOrder(-1);
    m.Update(1.0 / 60);
    EXPECT_GE(peer_hud.clock.back(), 0);
  }
}

TEST_F(TurnClock, ANetworkTurnSendsItsClockAndThePeersTurnRunsOnThePeersTime) {
  StartNetworkMatch();
  mgr().CleintOrder(1);  // this side breaks
  ASSERT_EQ(mgr().m_curOrder, mgr().m_playerInfoList[0].order);
  mgr().m_roundDur = 30;
  host.network.play_commands.clear();
  for (int i = 0; i < 4; ++i) mgr().Update(0.25);
  std::vector<double> sent;
  for (const auto& command : host.network.play_commands) {
    EXPECT_EQ(command.id, 1);
    EXPECT_EQ(command.text, "cue");
    sent.push_back(command.number);
  }
  EXPECT_EQ(sent, (std::vector<double>{29.75, 29.25})) << "at most one message every 0.5 s";

  // A stroke replay is pending: the own clock waits for it.
  mgr().m_bclientSimulateover = false;
  mgr().Update(5);
  EXPECT_EQ(mgr().m_roundTimer, 1);
  mgr().m_bclientSimulateover = true;

  host.network.play_commands.clear();
  const int round = mgr().m_curRound;
  for (const double dt : {27.75, 0.125, 0.125}) mgr().Update(dt);
  sent.clear();
  for (const auto& command : host.network.play_commands) sent.push_back(command.number);
  EXPECT_EQ(sent, (std::vector<double>{1.25, 1.125, 1})) << "the last second goes out every frame";
  ASSERT_EQ(mgr().m_curRound, round + 1);

  // The peer's turn shows the time the peer reports, and runs out on it.
  host.network.play_commands.clear();
  mgr().ServerTime(12.5);
  mgr().Update(0.25);
  EXPECT_EQ(hud.clock.back(), 12);
  EXPECT_DOUBLE_EQ(hud.time_used.back(), (mgr().m_roundDur - 12.5) / mgr().m_roundDur);
  EXPECT_TRUE(host.network.play_commands.empty()) << "only the player at the table sends";
  mgr().ServerTime(0.8);
  mgr().Update(0.25);
  EXPECT_EQ(mgr().m_curRound, round + 2);
  EXPECT_EQ(mgr().m_curOrder, mgr().m_playerInfoList[0].order);
  EXPECT_TRUE(mgr().m_bMovable);
}

TEST_F(TurnClock, ALessonRunsNoClockNoTimeOutAndNoHint) {
  for (const int mode : {MODE_TUTORIAL, MODE_TRAINING}) {
    SCOPED_TRACE(mode);
    test::TestHost lesson;
    lesson.Start();
    GameMgr& m = lesson.game.game_mgr;
    m.SetLevelData(*FindLevel(1));
    m.SetLevel(mode, 1);
    lesson.StartLevel();
    ASSERT_TRUE(lesson.RunUntil(
        [&m] {
          return (m.ent_tutorial != nullptr || m.ent_training != nullptr) && m.m_curRound >= 1;
        },
        5));
    test::RecordingHud lesson_hud;
    m.m_hud = &lesson_hud;
    UserData& data = lesson.game.record_userdata.data;
    data.tut_cue = data.tut_bar = data.tut_spin = data.tut_head = 5;
    const int round = m.m_curRound;
    for (int i = 0; i < 60 * 40; ++i) lesson.Frame();
    EXPECT_TRUE(lesson_hud.clock.empty());
    EXPECT_EQ(m.m_curRound, round);
    EXPECT_FALSE(m.m_bInGameTutShowed);
    EXPECT_EQ(data.tut_cue + data.tut_bar + data.tut_spin + data.tut_head, 20);
  }
}

TEST_F(TurnClock, TheHintShownIsTheFirstWhoseCounterAndBallInHandAllowIt) {
  StartMatch(MODE_LOCAL);
  struct Case {
    bool in_hand;
    int cue, bar, spin, head;  // the hint counters
    const char* hint;          // nullptr: none
  };
  const Case cases[] = {{true, 0, 0, 0, 0, "ShowTutMoveBall"}, {false, 0, 0, 0, 0, "ShowTutCueBar"},
                        {true, -1, 0, 0, 0, "ShowTutCueBar"},  {false, 0, -1, 0, 0, "ShowTutSpin"},
                        {false, 0, -1, -1, 0, "ShowTutHead"},  {true, -1, -1, -1, -1, nullptr},
                        {false, 3, -1, -1, -1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in_hand << c.cue << c.bar << c.spin << c.head);
    NewMatchLocalFirst(MODE_LOCAL);
    mgr().RoundBegin();
    mgr().m_roundDur = 30;
    mgr().SetMove(c.in_hand);
    UserData& data = record().data;
    data.tut_cue = c.cue;
    data.tut_bar = c.bar;
    data.tut_spin = c.spin;
    data.tut_head = c.head;
    hud.Take();
    NextDraw(true, 0.1);
    mgr().Update(2);
    EXPECT_TRUE(Lines("ShowTut").empty()) << "not in the first two seconds";
    mgr().Update(0.5);
    const std::vector<std::string> shown = Lines("ShowTut");
    EXPECT_EQ(shown, c.hint ? std::vector<std::string>{c.hint} : std::vector<std::string>{});
    EXPECT_EQ(mgr().m_bInGameTutShowed, c.hint != nullptr);
    const int spent = c.hint == nullptr ? 0 : 1;
    EXPECT_EQ(data.tut_cue + data.tut_bar + data.tut_spin + data.tut_head,
              c.cue + c.bar + c.spin + c.head - spent);
  }
}

TEST_F(TurnClock, AMatchShowsOneHintAtMostOnlyOnThePlayersOwnTurnAndEachTurnDrawsOnce) {
  StartMatch(MODE_LOCAL);
  NewMatchLocalFirst(MODE_LOCAL);
  UserData& data = record().data;
  data.tut_cue = data.tut_spin = data.tut_head = -1;
  data.tut_bar = 5;
  const auto turn = [&](bool hint_draw_passes) {
    mgr().m_roundDur = 30;
    NextDraw(hint_draw_passes, 0.5);
    mgr().Update(3);
    NextDraw(true, 0.1);
    mgr().Update(3);
    return Lines("ShowTut").size();
  };
  mgr().RoundBegin();
  EXPECT_EQ(turn(false), 0u) << "a failed draw is not retried in the same turn";
  NextPlayer();
  EXPECT_EQ(turn(true), 0u) << "never on the opponent's turn";
  NextPlayer();
  EXPECT_EQ(turn(true), 1u);
  EXPECT_EQ(data.tut_bar, 4);
  mgr().RoundBegin();
  EXPECT_EQ(turn(true), 1u) << "one hint a match";
  EXPECT_EQ(data.tut_bar, 4);
}

TEST_F(TurnClock, TheComboIsAnnouncedInNetworkModesFromTheSecondTurnKept) {
  struct Case {
    int mode;
    bool counted;
  };
  for (const Case c : {Case{MODE_PK, true}, Case{MODE_CHANMPIN, true}, Case{MODE_WIFI, true},
                       Case{MODE_LOCAL, false}}) {
    SCOPED_TRACE(c.mode);
    NewMatchLocalFirst(c.mode);
    for (int i = 0; i < 4; ++i) mgr().RoundBegin();  // the break, then three turns kept
    NextPlayer();
    NextPlayer();
    for (int i = 0; i < 2; ++i) mgr().RoundBegin();
    const std::vector<std::string> combos = Lines("EnterBall");
    hud.Take();
    if (c.counted) {
      EXPECT_EQ(combos, (std::vector<std::string>{"EnterBall 2", "EnterBall 3", "EnterBall 2"}));
      EXPECT_EQ(mgr().m_addexp, 5 + 5 + 2 + 5);
    } else {
      EXPECT_TRUE(combos.empty());
      EXPECT_EQ(mgr().m_addexp, 0);
    }
  }
}

TEST_F(TurnClock, TheOpeningAimPointsAtALegalBallStillOnTheTable) {
  StartMatch(MODE_LOCAL);
  test::FakeCueBall cue;
  host.game.g_player = &cue;
  struct Case {
    int side;
    std::set<int> potted;
    int unregistered;  // a number whose ball the scene did not make; 0 for none
    std::set<int> aimed;
  };
  const Case cases[] = {{SIDE_BIG, {9, 10, 11, 12, 13}, 0, {14, 15}},
                        {SIDE_NONE, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}, 0, {15}},
                        {SIDE_EIGHT, {}, 0, {8}},
                        {SIDE_SMALL, {1}, 4, {2, 3}}};
  mgr().m_bBreaking = false;
  const std::map<int, BallEntity*> balls = mgr().m_allBalls;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    mgr().m_allBalls = balls;
    mgr().m_allBalls.erase(c.unregistered);
    for (const auto& [number, ball] : balls) ball->m_bInPocket = c.potted.count(number) != 0;
    mgr().m_curPlayerInfo->ballSide = c.side;
    std::set<int> aimed;
    for (int i = 0; i < 40; ++i) {
      cue.turned_to = -1;
      mgr().PointToRandomBall();
      aimed.insert(cue.turned_to);
    }
    EXPECT_EQ(aimed, c.aimed);
  }
  mgr().m_allBalls = balls;
  for (const auto& [number, ball] : balls) ball->m_bInPocket = false;
  host.game.g_player = &host.table.Cue();
}

}  // namespace
}  // namespace game
