// The balls of a match scene: pocketing and falls as the table reports them, the computer's timed
// stroke, and the spots that make the cue ball and the rack in matches, lessons and the tutorial.

#include "game/scripts/entity/ball.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/table/table_ball.h"
#include "game/scripts/entity/ai_force.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "support/fake_balls.h"
#include "support/started_game.h"

namespace game {
namespace {

using platform::Vec3;

// The spots of the shared table and of the lessons, as the level scenes place them.
constexpr Vec3 kSpot1{-10.02, 2.5, 67.3551};
constexpr Vec3 kSpot8{0, 2.5, 58.6776};
constexpr Vec3 kSpot12{10.02, 2.5, 67.3551};
constexpr Vec3 kTutorialCue{26.88, 2.5, -76.88};
constexpr Vec3 kTutorialBall{41.02, 2.5, -91.02};

// Compares each axis within a millionth, so rounding in the coordinates doesn't fail a test.
bool Near(const Vec3& a, const Vec3& b) {
  return std::abs(a[0] - b[0]) < 1e-6 && std::abs(a[1] - b[1]) < 1e-6 &&
         std::abs(a[2] - b[2]) < 1e-6;
}

// Runs real match scenes on the real table. Tests act by sending events to ball entities or
// stepping the cue ball's script, then read the match record. Those that watch the stroke itself
// swap the cue-ball service for a recording fake through StandIn.
class BallEntityTest : public test::StartedGame {
 protected:
  GameMgr& mgr() { return host.game.game_mgr; }

  // Sets the match up as the menus do, then loads its scene and runs the frame that makes the
  // balls.
  void Prepare(int mode, int level = 1) {
    // The table data is that of level 1 in every mode; the level argument reaches only SetLevel,
    // where it selects the lesson.
    mgr().SetLevelData(*FindLevel(1));
    mgr().SetLevel(mode, level);
  }
  void StartMatch(int mode, int level = 1) {
    Prepare(mode, level);
    host.StartLevel();
    // The balls are made in this frame, not by StartLevel. A test that wants its own rack calls
    // Prepare and the two steps itself, and sets the layout before the frame.
    host.Frame();
  }
  // Holds object balls only. The cue ball isn't in m_allBalls, and at() throws for a number that
  // wasn't made.
  BallEntity& Ball(int number) { return *mgr().m_allBalls.at(number); }
  BallEntity& CueBall() {
    return *dynamic_cast<BallEntity*>(host.scene.FindRegistered("Player")->Script());
  }
  // Number 0 means the cue ball, which is found by its registered name instead of through the
  // match's ball map.
  platform::Entity& EntityOf(int number) {
    return number == 0 ? *host.scene.FindRegistered("Player") : *Ball(number).m_object;
  }
  engine::table::TableBall& TableBall(int number) {
    // A cast to a reference throws if the table's ball is of another type, so a wrong setup can't
    // pass unnoticed.
    return dynamic_cast<engine::table::TableBall&>(host.table.ObjectBall(number));
  }
  std::set<int> Registered() const {
    std::set<int> numbers;
    for (const auto& [number, ball] : host.game.game_mgr.m_allBalls) numbers.insert(number);
    return numbers;
  }
  // How often the sound of that name played.
  int Played(std::string_view sound) const {
    int n = 0;
    for (const auto& [path, loops] : host.audio.played) n += path == Audio::GetSoundFile(sound);
    return n;
  }
  // The cue-ball service seen through a recording stand-in, from now to the end of the test.
  test::FakeCueBall& StandIn() {
    // Must be called after the scene has made its balls, since from here on the game talks to the
    // fake and not to the table's cue ball.
    host.game.g_player = &stand_in_;
    return stand_in_;
  }
  // Clears the pointer while stand_in_ still exists; the member is destroyed only after TearDown.
  void TearDown() override { host.game.g_player = nullptr; }

 private:
  test::FakeCueBall stand_in_;
};

TEST_F(BallEntityTest, ABallIsRecordedOnceForEachTimeItLeavesPlay) {
  StartMatch(MODE_LOCAL);
  // The arguments are the pocket, the ball and an off-table flag. The second event is still
  // answered with 1, but it must add no record, sound or queue entry.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(EntityOf(5).SendEvent("EnterTrigger", 3.0, 5.0, 0.0), 1);
  EXPECT_EQ(mgr().m_ballsInPocketCurRound, std::vector<int>{5});
  ASSERT_EQ(mgr().m_shotRecord.left_play.size(), 1u);
  EXPECT_EQ(mgr().m_shotRecord.left_play[0].pocket, 3);
  EXPECT_EQ(host.game.g_removeballs.size(), 1u);
  EXPECT_EQ(Played("ball_pot"), 1);
  EXPECT_EQ(TableBall(5).State(), platform::BallState::kPotted);
}

TEST_F(BallEntityTest, APottedCueBallStaysInTheServiceAndOutOfTheRemovalQueue) {
  StartMatch(MODE_LOCAL);
  test::FakeCueBall& service = StandIn();
  struct Case {
    int ball;
    bool leaves;  // forgotten by the service and queued for removal
  };
  // All three balls are recorded as pocketed. Only the object balls are also forgotten by the
  // service and queued, because the cue ball comes back into play.
  for (const Case c : {Case{0, false}, Case{8, true}, Case{12, true}}) {
    SCOPED_TRACE(c.ball);
    service.forgotten.clear();
    // Emptied for each case, so that the size of 1 below counts this ball alone.
    host.game.g_removeballs.clear();
    EntityOf(c.ball).SendEvent("EnterTrigger", 2.0, static_cast<double>(c.ball), 0.0);
    EXPECT_EQ(mgr().m_ballsInPocketCurRound.back(), c.ball);
    EXPECT_EQ(service.forgotten, c.leaves ? std::vector<int>{c.ball} : std::vector<int>{});
    if (c.leaves) {
      ASSERT_EQ(host.game.g_removeballs.size(), 1u);
      EXPECT_EQ(host.game.g_removeballs[0], &host.table.ObjectBall(c.ball));
      // Being queued isn't enough: the table ball must also carry the mark that lets it be
      // removed.
      EXPECT_TRUE(TableBall(c.ball).RemoveIfMarked());
    } else {
      EXPECT_TRUE(host.game.g_removeballs.empty());
    }
  }
}

TEST_F(BallEntityTest, ABallOffTheTableIsRecordedThenReported) {
  StartMatch(MODE_LOCAL);
  struct Case {
    int ball;
    bool eight_off;
    bool ball_off;
  };
  // The 8 raises only its own flag, while any other ball, the cue ball included, raises the
  // general one. Code that tests m_bBallOffTable alone would miss the 8.
  for (const Case c : {Case{8, true, false}, Case{5, false, true}, Case{0, false, true}}) {
    SCOPED_TRACE(c.ball);
    // Both flags are cleared for each case, or the 8's flag would still be up when ball 5 is
    // checked.
    mgr().m_b8OffTable = mgr().m_bBallOffTable = false;
    EntityOf(c.ball).SendEvent("EnterTrigger", 0.0, static_cast<double>(c.ball), 1.0);
    EXPECT_EQ(mgr().m_ballsInPocketCurRound.back(), c.ball) << "recorded as having left play";
    EXPECT_EQ(mgr().m_b8OffTable, c.eight_off);
    EXPECT_EQ(mgr().m_bBallOffTable, c.ball_off);
    // The cue ball isn't one of the table's object balls, so its state can't be read this way.
    if (c.ball != 0) {
      EXPECT_EQ(TableBall(c.ball).State(), platform::BallState::kFellOff);
    }
  }
}

TEST_F(BallEntityTest, TheStrokeDrawsTheCueBackOverASecondAndStrikesOnce) {
  StartMatch(MODE_LOCAL);
  test::FakeCueBall& service = StandIn();
  struct Step {
    double dt;
    double pull_back;
    int strikes;
  };
  // The pull-back equals the time passed, held at 1. The first run reaches 1 exactly, as 0.25 +
  // 0.5 + 0.25, and a further second adds no strike. The second run goes from 0.9 to 1.2, which is
  // cut to 1 and strikes in that same step.
  const std::vector<std::vector<Step>> runs = {
      {{0.25, 0.25, 0}, {0.5, 0.75, 0}, {0.25, 1, 1}, {1, 1, 1}},
      {{0.3, 0.3, 0}, {0.3, 0.6, 0}, {0.3, 0.9, 0}, {0.3, 1, 1}},
  };
  for (const auto& run : runs) {
    service.strikes = 0;
    mgr().m_bHitWhiteBall = false;
    // Raised by hand so that the check after the run shows the stroke lowering it.
    mgr().m_bRoundBegin = true;
    CueBall().PullAndPush();
    for (const Step& s : run) {
      SCOPED_TRACE(s.dt);
      CueBall().PostUpdate(s.dt);
      EXPECT_NEAR(service.pull_back, s.pull_back, 1e-9);
      EXPECT_EQ(service.strikes, s.strikes);
    }
    EXPECT_TRUE(mgr().m_bHitWhiteBall);
    EXPECT_FALSE(mgr().m_bRoundBegin) << "the stroke stops the turn clock";
  }
}

TEST_F(BallEntityTest, TheComputersStrokeKeepsWithinTheCuesForceAndSpinsAsAdvised) {
  StartMatch(MODE_LOCAL);
  test::FakeCueBall& service = StandIn();
  AiPlayer& ai = *mgr().m_aiPlayer;
  mgr().m_curPlayerInfo->cueStick = "cue_1";
  const double cap = host.game.data_cue.GetCueDataByName("cue_1", CueStat::force);
  // The cap can be tested only if the break force exceeds what this cue allows; otherwise the
  // first case would prove nothing.
  ASSERT_GT(kBreakForce, cap);
  platform::hit_solution shot;
  shot.ball = 3;
  shot.dist1 = shot.dist2 = 10;
  using Advice = std::optional<platform::SpinAdvice>;
  struct Case {
    bool breaking;
    bool solution;
    Advice advice;
    double top;  // the vertical hit offset
  };
  // The break ignores its advice, though the same advice gives 0.5 on an ordinary shot. States 0
  // and 1 hit below the centre and state 2 above it. An unknown state such as 7, or no advice,
  // gives a centre hit.
  const Case cases[] = {{true, false, platform::SpinAdvice{2, 1}, 0},
                        {false, true, platform::SpinAdvice{0, 0.7}, -0.15},
                        {false, true, platform::SpinAdvice{1, 0.5}, -0.375},
                        {false, true, platform::SpinAdvice{2, 1}, 0.5},
                        {false, true, platform::SpinAdvice{7, 1}, 0},
                        {false, true, std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.breaking << " " << (c.advice ? c.advice->state : -1));
    mgr().m_bBreaking = c.breaking;
    if (c.solution) {
      ai.SetSolution(shot);
    } else {
      ai.m_solutoin.reset();
    }
    service.advice = c.advice;
    // Only the break is expected at the cap. The ordinary shot's force comes straight from the
    // player, and the next line makes sure the cap doesn't cut it.
    const double wanted = c.breaking ? cap : ai.GetForce();
    ASSERT_LE(wanted, cap);
    CueBall().PullAndPush();
    // One step of a full second completes the draw and strikes at once.
    CueBall().PostUpdate(1);
    EXPECT_DOUBLE_EQ(service.force, wanted);
    ASSERT_TRUE(service.spin.has_value());
    EXPECT_DOUBLE_EQ(service.spin->first, 0);
    EXPECT_DOUBLE_EQ(service.spin->second, c.top);
  }

  // A network peer's stroke is replayed by the table: the cue only goes through the motion.
  mgr().m_mode = MODE_WIFI;
  service.strikes = 0;
  CueBall().PullAndPush();
  CueBall().PostUpdate(0.5);
  EXPECT_EQ(service.strikes, 0);
  CueBall().PostUpdate(0.5);
  EXPECT_EQ(service.strikes, 1);
  // The last case above left its own force in the fake, so zero shows that this stroke passed on
  // none.
  EXPECT_EQ(service.force, 0);
}

TEST_F(BallEntityTest, TheTimeUpAbandonsAStrokeBeingDrawnBack) {
  StartMatch(MODE_LOCAL);
  test::FakeCueBall& service = StandIn();
  // Kept from before the stroke, so the last check can show that the turn advanced by exactly one.
  const int round = mgr().m_curRound;
  CueBall().PullAndPush();
  CueBall().PostUpdate(0.5);
  mgr().TimeUp();
  // A time of -1 means no stroke is under way. PostUpdate must then do nothing, which the three
  // further seconds confirm: without the reset the cue would strike in the next player's turn.
  EXPECT_EQ(CueBall().m_robot_time, -1);
  EXPECT_EQ(service.pull_back, 0);
  for (int i = 0; i < 3; ++i) CueBall().PostUpdate(1);
  EXPECT_EQ(service.strikes, 0);
  EXPECT_EQ(mgr().m_curRound, round + 1) << "the turn passed";
}

TEST_F(BallEntityTest, ATutorialSpotMakesTheBallOfItsIndexWhateverTheRackHolds) {
  Prepare(MODE_TUTORIAL);
  host.StartLevel();
  // The first place of this rack holds 9. Had the tutorial spot used the rack, ball 9 would appear
  // instead of ball 1.
  const std::array<int, 15> rack{9, 1, 2, 10, 3, 11, 4, 8, 12, 5, 6, 13, 14, 15, 7};
  // Set between StartLevel and the frame, so it's the layout in force when the spots make their
  // balls.
  host.game.g_ball_layout = rack;
  host.Frame();
  EXPECT_EQ(Registered(), std::set<int>{1});
  EXPECT_TRUE(Near(Ball(1).m_initPos, kTutorialBall));
  EXPECT_TRUE(Near(CueBall().m_initPos, kTutorialCue));
  // The group holds the cue ball as well, so two members mean one object ball.
  EXPECT_EQ(host.scene.GroupMembers("Ball").size(), 2u);
  EXPECT_EQ(host.game.g_ball_layout, rack) << "still pending: fewer than fifteen rack balls";
}

TEST_F(BallEntityTest, ALessonMakesOnlyTheBallsOfItsLevel) {
  struct Case {
    int level;
    Vec3 cue;
    Vec3 ball3;
  };
  // Both lessons use ball 3 but place it and the cue ball elsewhere, so the positions tell which
  // level's spots were used.
  for (const Case& c : {Case{1, {12.74, 2.5, 62.74}, {19.81, 2.5, 69.81}},
                        Case{2, {-32.53, 2.5, 82.53}, {-37.49, 2.5, 87.49}}}) {
    SCOPED_TRACE(c.level);
    // The second lesson is started over the first in the same game, so balls left from level 1
    // would show up in the counts.
    StartMatch(MODE_TRAINING, c.level);
    EXPECT_EQ(Registered(), std::set<int>{3});
    ASSERT_TRUE(mgr().m_ballsForTraining.has_value());
    EXPECT_EQ(mgr().m_ballsForTraining->size(), 1u);
    EXPECT_EQ(mgr().m_ballsForTraining->count(3), 1u);
    EXPECT_TRUE(Near(Ball(3).m_initPos, c.ball3));
    EXPECT_TRUE(Near(CueBall().m_initPos, c.cue));
    EXPECT_EQ(host.scene.GroupMembers("Ball").size(), 2u);
  }
}

TEST_F(BallEntityTest, AMatchAfterALessonRacksAllFifteenAfresh) {
  StartMatch(MODE_TRAINING, 1);
  ASSERT_TRUE(host.game.g_ball_layout.has_value()) << "the lesson left its rack pending";
  // The lesson's single ball is still listed when the match starts; the match must drop it, or the
  // count of fifteen could be reached before every spot has its ball.
  ASSERT_EQ(host.game.g_balls.size(), 1u);
  // The worst such rack: the lesson's ball stands on the rack spot made last.
  host.game.g_ball_layout = std::array<int, 15>{9, 1, 2, 10, 13, 11, 4, 8, 12, 5, 6, 7, 14, 15, 3};

  StartMatch(MODE_LOCAL);
  EXPECT_FALSE(host.game.g_ball_layout.has_value());
  ASSERT_EQ(host.game.g_balls.size(), 15u);
  std::vector<Vec3> spots;
  for (int number = 1; number <= 15; ++number) {
    SCOPED_TRACE(number);
    ASSERT_EQ(host.game.g_balls.count(number), 1u);
    // The game's list must point at the table's own balls, not at leftovers of the lesson.
    EXPECT_EQ(host.game.g_balls.at(number), &host.table.ObjectBall(number));
    EXPECT_TRUE(host.table.Cue().IsOnTable(number));
    // Each spot is compared with all earlier ones, so two balls made in the same place are caught.
    for (const Vec3& spot : spots) EXPECT_FALSE(Near(spot, Ball(number).m_initPos));
    spots.push_back(Ball(number).m_initPos);
  }
}

TEST_F(BallEntityTest, ANetworkMatchRacksByTheHostsOrder) {
  Prepare(MODE_WIFI);
  // Spot n takes the entry at n - 1, here ball 16 - n: spot 1 gets 15, spot 8 gets 8 and spot 12
  // gets 4. The reversed order can't be mistaken for balls numbered by their spots.
  const std::array<int, 15> rack{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  host.game.g_ball_layout = rack;  // as the loading page receives it
  host.game.g_balls.clear();
  host.StartLevel();
  host.Frame();
  EXPECT_EQ(Registered().size(), 15u);
  EXPECT_TRUE(Near(Ball(15).m_initPos, kSpot1));
  EXPECT_TRUE(Near(Ball(8).m_initPos, kSpot8));
  EXPECT_TRUE(Near(Ball(4).m_initPos, kSpot12));
  EXPECT_FALSE(host.game.g_ball_layout.has_value()) << "used up by the fifteenth ball";
}

}  // namespace
}  // namespace game
