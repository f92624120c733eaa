// The verdict applied at the table: a duel against the computer on the real scene and table,
// shots reported as the table reports them, then the end of the shot.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/scripts/entity/ball.h"
#include "game/scripts/game.h"
#include "game/scripts/match/game_mgr.h"
#include "game/scripts/tables/level_table.h"
#include "support/fake_hud.h"
#include "support/test_host.h"

namespace game {
namespace {

// Slots of m_playerInfoList. They are fixed, unlike a player's `order`, which is 1 or 2 and says
// who breaks.
constexpr int kLocal = 0;  // the player of this device
constexpr int kAi = 1;

// What the table reports during one shot.
struct Shot {
  // Left empty, the cue ball touched nothing. The tests fill Shot by position, so the order of
  // these fields must not change.
  std::vector<int> first;                    // the balls of the cue ball's first contact
  std::vector<int> cushions;                 // balls that touched a cushion
  std::vector<std::pair<int, int>> pockets;  // ball and pocket, in the order they dropped
  std::vector<int> falls;                    // balls that fell off the table
  bool reported_foul = false;                // the table found a foul of its own
};

// A duel against the computer, started from its level scene, up to its first turn.
class Duel {
 public:
  // Starts the match as a whole and then steps in between two waits: the players must exist before
  // their order can be set, and the order must be set before the first turn begins. The checks are
  // EXPECT because ASSERT returns from the function, which a constructor does not allow.
  explicit Duel(bool local_breaks, int call_mode = CALL_NONE) {
    host.Start();
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(MODE_PK, 1, call_mode);
    host.StartLevel();
    EXPECT_TRUE(host.RunUntil([this] { return mgr().m_playerInfoList.size() == 2; }, 5));
    std::vector<PlayerInfo>& players = mgr().m_playerInfoList;
    players[kLocal].order = local_breaks ? 1 : 2;
    // 3 minus the order swaps 1 and 2. The two pointers below must be set to agree with it, since
    // they say who is at the table.
    players[kAi].order = 3 - players[kLocal].order;
    mgr().m_curPlayerInfo = &players[local_breaks ? kLocal : kAi];
    mgr().m_waitingPlayerInfo = &players[local_breaks ? kAi : kLocal];
    EXPECT_TRUE(host.RunUntil([this] { return mgr().m_curRound >= 1; }, 5));
    // Attached only once the first turn has begun, so the recording holds nothing from the
    // opening.
    mgr().m_hud = &hud;
  }

  GameMgr& mgr() { return host.game.game_mgr; }
  PlayerInfo& Player(int slot) { return mgr().m_playerInfoList[static_cast<std::size_t>(slot)]; }
  // Compares addresses, so it holds only while m_curPlayerInfo points into m_playerInfoList itself
  // and not at a copy.
  bool AtTable(int slot) { return mgr().m_curPlayerInfo == &Player(slot); }
  const engine::table::CueView& Cue() { return host.table.Service().View(); }

  // Sends the events in a fixed order, whatever order the Shot means: foul, contacts, cushions,
  // pockets, falls. OnShotOver comes last because the shot is judged on what was reported before
  // it. A fall uses the pocket event too, with pocket 0 and the last flag true.
  void Play(const Shot& shot) {
    platform::TableEvents& table = host.game.table_notices;
    if (shot.reported_foul) mgr().Foul();
    for (int ball : shot.first) table.OnCueBallHitBall(ball, 1);
    for (int ball : shot.cushions) table.OnBallHitCushion(ball);
    for (const auto& [ball, pocket] : shot.pockets) table.OnBallInPocket(ball, pocket, false);
    for (int ball : shot.falls) table.OnBallInPocket(ball, 0, true);
    table.OnShotOver();
  }
  // A break that touches ball 3 and a cushion and pots nothing: the turn passes cleanly.
  void CleanBreak() { Play({{3}, {3}, {}, {}}); }

  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : hud.calls) {
      // rfind with position 0 can match only at the start, which makes this a prefix test.
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  // Counts whole lines over the log since the host started, so expected values are running totals
  // and not counts per shot.
  int LogCount(const std::string& line) const {
    int n = 0;
    for (const std::string& l : host.log.lines) n += l == line ? 1 : 0;
    return n;
  }

  test::TestHost host;
  test::RecordingHud hud;
};

// Ball 0 is the cue ball. Falls are not looked at, only pockets.
bool CueBallIn(const Shot& shot) {
  for (const auto& [ball, pocket] : shot.pockets) {
    if (ball == 0) return true;
  }
  return false;
}

// Without a message the list is empty, so comparing it with the recorded lines checks their number
// as well as their text.
std::vector<std::string> Info(std::optional<std::string> line) {
  if (!line) return {};
  return {"ShowGameInfo " + *line};
}

TEST(ShotJudging, TheTurnPassesOrStaysAndOnlyAFoulGivesTheIncomingPlayerBallInHand) {
  struct Case {
    const char* name;
    Shot shot;
    bool passes;
    bool in_hand;
    std::optional<std::string> message;
  };
  // A contact needs a cushion or a potted ball to be clean: ball 3 alone is a foul, ball 3 potted
  // is not. A foul reported by the table gives ball in hand after a miss, yet an own ball potted
  // in the same shot keeps the turn. Neither of those two shows a message from the judge.
  const Case cases[] = {
      {"no contact", {}, true, true, "rule_you_miss rule_he_move"},
      {"clean miss", {{3}, {3}, {}, {}}, true, false, "rule_him_turn"},
      {"no cushion", {{3}, {}, {}, {}}, true, true, "rule_off_edge rule_he_move"},
      {"the 8 first", {{8}, {8}, {}, {}}, true, true, "rule_you_miss rule_he_move"},
      {"off the table", {{5}, {}, {}, {5}}, true, true, "rule_off_table rule_he_move"},
      {"cue ball in", {{3}, {3}, {{0, 2}}, {}}, true, true, "rule_white_in rule_he_move"},
      {"own ball in", {{3}, {}, {{3, 1}}, {}}, false, false, std::nullopt},
      {"reported foul, own ball in", {{3}, {}, {{3, 1}}, {}, true}, false, false, std::nullopt},
      {"reported foul, clean miss", {{3}, {3}, {}, {}, true}, true, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The computer breaks and passes the turn, so the shot under test is the local player's and no
    // longer part of the break.
    Duel duel(false);
    duel.CleanBreak();
    ASSERT_TRUE(duel.AtTable(kLocal));
    ASSERT_FALSE(duel.mgr().m_bBreaking);
    // Moved well away from its spot at x 0, z -75, so that a return to the spot can be told from a
    // ball that was never touched.
    duel.host.table.Cue().SetPosition({20, 2.5, 10});
    duel.hud.Take();
    const int round = duel.mgr().m_curRound;

    duel.Play(c.shot);
    // The round counts turns and not changes of player, so it also goes up when the shooter stays.
    EXPECT_EQ(duel.mgr().m_curRound, round + 1);
    EXPECT_EQ(duel.AtTable(kAi), c.passes);
    EXPECT_EQ(duel.mgr().m_bMovable, c.in_hand);
    // The manager's flag and the table's own view have to agree, or the player could not place the
    // ball he was given.
    EXPECT_EQ(duel.Cue().in_hand, c.in_hand);
    EXPECT_EQ(duel.Lines("ShowGameInfo"), Info(c.message)) << "one message a shot";
    const platform::Position cue = duel.host.table.Cue().GetPosition();
    const bool respotted = std::abs(cue[0]) < 1e-6 && std::abs(cue[2] + 75) < 1e-6;
    EXPECT_EQ(respotted, CueBallIn(c.shot));
    auto* cue_entity =
        dynamic_cast<BallEntity*>(duel.host.scene.FindRegistered("Player")->Script());
    ASSERT_NE(cue_entity, nullptr);
    EXPECT_FALSE(cue_entity->m_bInPocket) << "the cue ball is back in play";
  }
}

TEST(ShotJudging, AFirstCleanPotFromTheSecondTurnDealsTheGroupsAndTellsTheLocalPlayerHis) {
  struct Case {
    const char* name;
    bool local_breaks;
    bool after_break;  // the shot is the second of the match
    std::vector<std::pair<int, int>> pockets;
    int local_side;
    int ai_side;
  };
  // Balls below 8 make SIDE_SMALL and those above it SIDE_BIG. Potting 3 and 11 together leaves
  // the groups open, as does a pot on the break, though the shooter still keeps the turn.
  const Case cases[] = {
      {"local pots a solid", false, true, {{3, 1}}, SIDE_SMALL, SIDE_BIG},
      {"local pots a stripe", false, true, {{11, 1}}, SIDE_BIG, SIDE_SMALL},
      {"the computer pots a solid", true, true, {{3, 1}}, SIDE_BIG, SIDE_SMALL},
      {"a solid and a stripe", false, true, {{3, 1}, {11, 4}}, SIDE_NONE, SIDE_NONE},
      {"the break pots a solid", true, false, {{3, 1}}, SIDE_NONE, SIDE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Duel duel(c.local_breaks);
    // The clean break hands over the turn, so with local_breaks true it is the computer that
    // shoots next.
    if (c.after_break) duel.CleanBreak();
    const bool local_shoots = duel.AtTable(kLocal);
    duel.hud.Take();
    duel.Play({{c.pockets[0].first}, {}, c.pockets, {}});
    EXPECT_EQ(duel.AtTable(kLocal), local_shoots) << "an own ball keeps the turn";
    EXPECT_EQ(duel.Player(kLocal).ballSide, c.local_side);
    EXPECT_EQ(duel.Player(kAi).ballSide, c.ai_side);
    const std::vector<std::string> told = duel.Lines("ChooseSide");
    if (c.local_side == SIDE_NONE) {
      EXPECT_TRUE(told.empty());
    } else {
      // The line carries the local player's own side even when the computer's pot decided it: the
      // computer takes ball 3, and the line names SIDE_BIG.
      EXPECT_EQ(told, std::vector<std::string>{"ChooseSide " + std::to_string(c.local_side)});
    }
  }
}

TEST(ShotJudging, TheEightEndsTheMatchOnceForTheRightPlayer) {
  struct Case {
    const char* name;
    bool local_shoots;
    int shooter_side;
    Shot shot;
    bool shooter_wins;
  };
  // The 8 wins only for a shooter already on it, and not if the cue ball drops in the same shot.
  // Knocked off the table, it loses as well.
  const Case cases[] = {
      {"on the 8, potted", true, SIDE_EIGHT, {{8}, {}, {{8, 3}}, {}}, true},
      {"the computer on the 8, potted", false, SIDE_EIGHT, {{8}, {}, {{8, 3}}, {}}, true},
      {"before being on it", true, SIDE_SMALL, {{2}, {}, {{2, 1}, {8, 3}}, {}}, false},
      {"with the cue ball", true, SIDE_EIGHT, {{8}, {}, {{8, 3}, {0, 2}}, {}}, false},
      {"off the table", true, SIDE_SMALL, {{2}, {2}, {}, {8}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other player breaks, so that the clean break brings the wanted shooter to the table.
    Duel duel(!c.local_shoots);
    duel.CleanBreak();
    ASSERT_EQ(duel.AtTable(kLocal), c.local_shoots);
    // Sides are set by hand in place of a dealing shot, which would keep the turn and add to the
    // combo counts.
    duel.mgr().m_curPlayerInfo->ballSide = c.shooter_side;
    duel.mgr().m_waitingPlayerInfo->ballSide = SIDE_BIG;
    PlayerInfo& shooter = *duel.mgr().m_curPlayerInfo;
    PlayerInfo& waiting = *duel.mgr().m_waitingPlayerInfo;
    duel.host.table.Cue().SetPosition({20, 2.5, 10});
    duel.hud.Take();
    const int round = duel.mgr().m_curRound;

    duel.Play(c.shot);
    EXPECT_TRUE(duel.mgr().m_bGameOver);
    EXPECT_EQ(shooter.bWin, c.shooter_wins);
    EXPECT_EQ(waiting.bWin, !c.shooter_wins);
    // m_bWin is seen from this device: a computer that wins gives false == true, so false, and a
    // local loss gives true == false.
    EXPECT_EQ(duel.mgr().m_bWin, c.local_shoots == c.shooter_wins);
    EXPECT_EQ(duel.mgr().m_bLose8, !c.shooter_wins);
    EXPECT_EQ(duel.Lines("GameOver"), std::vector<std::string>{"GameOver"});
    EXPECT_EQ(duel.mgr().m_curRound, round) << "no turn after the last";
    // A winning 8 of the local player counts as a ball of his visit.
    EXPECT_EQ(duel.mgr().m_maxComboPotCount, c.shooter_wins && c.local_shoots ? 1 : 0);
    // The judge finishes its pass: a cue ball that dropped is back on its spot.
    const platform::Position cue = duel.host.table.Cue().GetPosition();
    // The ball was put at z 10 before the shot, so z alone tells whether it went back to -75.
    EXPECT_EQ(std::abs(cue[2] + 75) < 1e-6, CueBallIn(c.shot));
  }
}

TEST(ShotJudging, TheBreakLastsUntilAShotWithAContactAndACushionThenTheNormalBounceReturns) {
  Duel duel(true);
  const std::string kBreakBounce = "SetAllBallsBreakingBouncing";
  const std::string kNormalBounce = "SetAllBallsNormalBouncing";
  EXPECT_EQ(duel.LogCount(kBreakBounce), 1);
  struct Step {
    Shot shot;
    bool breaking;  // after the shot
    const char* last_message;
  };
  // The local player breaks. Two fouls in a row pass the break to the computer and back, taking
  // the break bounce count from 1 to 3. The third shot has its contact with ball 3 and its cushion
  // with ball 5, which is enough to end the break.
  const Step steps[] = {
      {{}, true, "ShowGameInfo rule_he_break"},  // no contact: the computer breaks now
      {{{3}, {}, {}, {}}, true, "ShowGameInfo rule_you_break"},  // no cushion
      {{{3}, {5}, {}, {}}, false, "ShowGameInfo rule_him_turn"},
      {{{3}, {3}, {}, {}}, false, "ShowGameInfo rule_you_turn"},
  };
  int break_bounces = 1;
  for (const Step& s : steps) {
    duel.hud.Take();
    duel.Play(s.shot);
    EXPECT_EQ(duel.mgr().m_bBreaking, s.breaking);
    if (s.breaking) ++break_bounces;
    EXPECT_EQ(duel.LogCount(kBreakBounce), break_bounces) << "each turn of the break";
    EXPECT_EQ(duel.LogCount(kNormalBounce), s.breaking ? 0 : 1) << "once, when the break ends";
    ASSERT_FALSE(duel.Lines("ShowGameInfo").empty());
    // Only the last line is compared, the one that announces the next turn; a foul message may
    // come before it.
    EXPECT_EQ(duel.Lines("ShowGameInfo").back(), s.last_message);
  }
}

TEST(ShotJudging, ACalledPocketIsMarkedKeptForTheShotAndJudged) {
  Duel duel(false, CALL_ALL);
  duel.CleanBreak();
  duel.Play({{3}, {}, {{3, 1}}, {}});  // the local player takes the solids and keeps the table
  ASSERT_EQ(duel.Player(kLocal).ballSide, SIDE_SMALL);
  ASSERT_TRUE(duel.AtTable(kLocal));
  // The state while a pocket has still to be called: no marker (-1), no call (0), and the cue and
  // its bar hidden until a pocket is chosen.
  const auto expect_choice_open = [&duel] {
    EXPECT_TRUE(duel.Cue().pocket_choice);
    EXPECT_EQ(duel.Cue().pocket_marker, -1);
    EXPECT_EQ(duel.Cue().pocket_touch_radius, 5);
    EXPECT_FALSE(duel.Cue().cue_shown);
    EXPECT_EQ(duel.Lines("ShowLRBar").back(), "ShowLRBar 0");
    EXPECT_EQ(duel.mgr().m_callPockIndex, 0);
  };
  expect_choice_open();

  duel.host.game.table_notices.OnPocketChosen(4);
  EXPECT_FALSE(duel.Cue().pocket_choice);
  EXPECT_EQ(duel.Cue().pocket_marker, 4);
  EXPECT_TRUE(duel.Cue().cue_shown);
  EXPECT_EQ(duel.Lines("ShowLRBar").back(), "ShowLRBar 1");
  EXPECT_EQ(duel.mgr().m_callPockIndex, 4);
  EXPECT_TRUE(duel.host.network.play_commands.empty()) << "a duel has no peer";

  duel.hud.Take();
  // Ball 5 drops into pocket 4 as called, so the turn stays. The old call is then cleared and a
  // new one is asked for.
  duel.Play({{5}, {}, {{5, 4}}, {}});
  EXPECT_TRUE(duel.AtTable(kLocal));
  EXPECT_TRUE(duel.Lines("ShowGameInfo").empty());
  expect_choice_open();

  duel.host.game.table_notices.OnPocketChosen(1);
  // Ball 6 is an own ball, but it drops into 2 after 1 was called. The turn passes without ball in
  // hand, and the call is reset for the opponent's visit.
  duel.Play({{6}, {}, {{6, 2}}, {}});
  EXPECT_TRUE(duel.AtTable(kAi));
  EXPECT_FALSE(duel.mgr().m_bMovable) << "a missed call is no foul";
  EXPECT_EQ(duel.Lines("ShowGameInfo"),
            std::vector<std::string>{"ShowGameInfo rule_miss_pocket rule_him_call"});
  EXPECT_EQ(duel.mgr().m_callPockIndex, 0);
}

TEST(ShotJudging, APocketCallGoesToThePeerOnlyWhenMadeOnThisSideOfANetworkMatch) {
  struct Case {
    int mode;
    int pocket;
    std::optional<bool> client;
    bool sent;
    int called;  // m_callPockIndex afterwards
  };
  // An empty `client` is a choice made here and true is one that came from the peer. The peer's
  // call is stored but not sent back, which would echo it. Pocket 7 does not exist, so the call
  // stays at 0.
  const Case cases[] = {{MODE_WIFI, 2, std::nullopt, true, 2},
                        {MODE_WIFI, 5, true, false, 5},
                        {MODE_PK, 2, std::nullopt, false, 2},
                        {MODE_WIFI, 7, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.pocket);
    test::TestHost host;
    host.Start();
    GameMgr& mgr = host.game.game_mgr;
    mgr.SetLevel(c.mode, 1);
    mgr.InitGame();
    mgr.SelectBag(c.pocket, c.client);
    EXPECT_EQ(mgr.m_callPockIndex, c.called);
    if (c.sent) {
      // Asserted before the indexing below, which is undefined on an empty list.
      ASSERT_EQ(host.network.play_commands.size(), 1u);
      EXPECT_EQ(host.network.play_commands[0].id, 8);
      EXPECT_EQ(host.network.play_commands[0].number, c.pocket);
      EXPECT_EQ(host.network.play_commands[0].text, "cue");
    } else {
      EXPECT_TRUE(host.network.play_commands.empty());
    }
  }
}

}  // namespace
}  // namespace game
