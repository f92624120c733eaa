// The first-play tutorial: the opening, the cue's swing, the hand-over to the player, the test of
// his aim at ball 1 and the judgement of his shot, on their own, in their graph and in a whole
// tutorial match on the real scene and physics.

#include "game/graph/entities/ent_tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics/shot_run.h"
#include "engine/physics/stroke.h"
#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/tables/cue_table.h"
#include "support/fake_balls.h"
#include "support/fake_entity.h"
#include "support/fake_hud.h"
#include "support/started_game.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// 18 degrees. The tests expect the cue at plus this angle after the first swing and at minus this
// angle after the next, so the swing is symmetrical about angle zero.
constexpr double kSwing = std::numbers::pi / 10;
constexpr const char* kLessons = "scene/levels/common/lessons.xml";

// Runs the node without its graph: the handle records the outputs that a graph would pass on, the
// HUD records its calls and a fake cue takes the angles. Tests that need the graph or a real aim
// replace parts of this.
class TutorialTest : public test::StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    mgr().SetLevel(MODE_TUTORIAL, 1);
    mgr().InitGame();
    // Has to come before Init, because Init is where the node takes the manager's HUD and
    // registers itself as ent_tutorial.
    mgr().m_hud = &hud;
    host.game.g_player = &cue;
    node.Init(handle);
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  test::RecordingPage& info() { return host.Page("info"); }

  test::RecordingHud hud;
  test::RecordingHandle handle;
  test::FakeCueBall cue;
  TutorialNode node{host.game};
};

TEST_F(TutorialTest, ItRegistersAndOpensWithTheDialogOverABareHud) {
  EXPECT_EQ(mgr().ent_tutorial, &node);
  EXPECT_EQ(node.m_hud, &hud);
  node.Input("GameCamera", true);
  EXPECT_EQ(host.OpenNames(platform::Layer::kWindow).back(), "info");
  // The double space is an empty first argument, the title; a made shot fills that place with
  // gd_congratulations. Comparing the whole list also proves that no SetFunc call followed.
  EXPECT_EQ(info().calls, Lines{"SetText  gd_before tips_inf4"}) << "no title and no callback";
  EXPECT_EQ(hud.Take(), Lines{"HideAll 1"});
}

// Trace of the timer: the input swings at once and the count starts from 0; 2.0 is not above the
// limit, 2.5 is, and the count restarts at 0 instead of 0.5. So 1.9 stays quiet, where a carried
// remainder would give 2.4 and a swing, and 2.1 swings again.
TEST_F(TutorialTest, TheCueSwingsBackOnlyAfterMoreThanTwoSecondsAndTheRestIsDropped) {
  node.Input("StickControlAnimShow", true);
  EXPECT_TRUE(hud.hand_on_cue.visible);
  EXPECT_EQ(hud.Take(), Lines{"PlayCueHandAnim 0"});
  EXPECT_DOUBLE_EQ(cue.cue_angle, kSwing);
  EXPECT_EQ(cue.cue_model, FindCue("cue_1")->file) << "the tutorial's cue is mounted";

  node.Update(2.0);
  EXPECT_TRUE(hud.Take().empty()) << "two seconds are not yet more than two";
  node.Update(0.5);
  EXPECT_EQ(hud.Take(), Lines{"PlayCueHandAnim 1"});
  EXPECT_DOUBLE_EQ(cue.cue_angle, -kSwing);
  node.Update(1.9);
  EXPECT_TRUE(hud.Take().empty()) << "the half second beyond the last swing was not carried over";
  node.Update(0.2);
  EXPECT_EQ(hud.Take(), Lines{"PlayCueHandAnim 0"});
  EXPECT_DOUBLE_EQ(cue.cue_angle, kSwing);
}

TEST_F(TutorialTest, TakingTheCueEndsTheSwingWhereTheCuePointsAndStartsAiming) {
  node.Input("StickControlAnimShow", true);
  node.Update(1.0);
  // The fake cue jumps straight to its swing angle, so a point between the two ends is set by
  // hand. A hand-over that snapped to either end would then show up below.
  cue.cue_angle = 0.1;  // where the swing has brought it
  node.OnStickControlAnimHide();
  EXPECT_EQ(node.tutorial_step, 1);
  EXPECT_TRUE(node.m_bAiming);
  EXPECT_FALSE(hud.hand_on_cue.visible);
  EXPECT_EQ(handle.Take(), Lines{"PlayerControlCue gd_aming"});
  EXPECT_DOUBLE_EQ(cue.cue_angle, 0.1);
  hud.Take();
  node.Update(5.0);
  EXPECT_TRUE(hud.Take().empty()) << "no more swings";
  EXPECT_DOUBLE_EQ(cue.cue_angle, 0.1);
}

TEST_F(TutorialTest, EachCrossingOfBallOneGivesOneTextNotOnePerFrame) {
  platform::CueBall& table_cue = host.table.Cue();
  host.game.g_player = &table_cue;
  // The ball lies 30 from the cue ball along +z. A cue 0.02 radians off passes 0.6 from its centre
  // and counts as on the ball; 0.5 radians off passes about 14.4 away and counts as off.
  table_cue.SetPosition({0, 2.5, -60});
  host.table.ObjectBall(1).SetPosition({0, 2.5, -30});
  const double at_ball = std::numbers::pi / 2;  // straight up the table
  node.OnStickControlAnimHide();
  handle.Take();
  hud.Take();

  const auto aim = [&](double angle) {
    table_cue.TurnCueTo(angle, 0);
    for (int frame = 0; frame < 3; ++frame) node.Update(1.0 / 60);
  };
  aim(at_ball + 0.5);
  // OnStickControlAnimHide has already sent the aiming text, so the starting state is off the ball
  // and a first aim beside it is no crossing.
  EXPECT_TRUE(handle.Take().empty()) << "off target from the start: nothing changes";
  aim(at_ball + 0.02);
  EXPECT_EQ(handle.Take(), Lines{"PlayerApplyPower gd_apply_power"});
  EXPECT_EQ(hud.Take(), (Lines{"ShowLRBar 1", "ShowPowerHandAnim 1", "PlayPowerHandAnim"}));
  aim(at_ball - 0.02);
  EXPECT_TRUE(handle.Take().empty()) << "still on the ball";
  aim(at_ball - 0.6);
  EXPECT_EQ(handle.Take(), Lines{"PlayerControlCue gd_aming"});
  EXPECT_EQ(hud.Take(), Lines{"ShowPowerHandAnim 0"}) << "the shot controls stay";
  aim(at_ball);
  EXPECT_EQ(handle.Take(), Lines{"PlayerApplyPower gd_apply_power"});
  hud.Take();

  hud.label.visible = true;
  node.HideInfo();
  EXPECT_FALSE(hud.label.visible);
  EXPECT_FALSE(node.m_bAiming);
  EXPECT_EQ(hud.Take(), Lines{"ShowPowerHandAnim 0"});
  aim(at_ball + 0.6);
  EXPECT_TRUE(handle.Take().empty()) << "no aim test while the shot runs";
}

TEST_F(TutorialTest, TheShotIsMadeWhenTheFirstBallToFallIsAnObjectBall) {
  struct Case {
    std::vector<int> fallen;
    bool made;
  };
  // The first entry decides and 0 is the cue ball: {1, 0} counts although the cue ball falls
  // later, {2, 1} counts although ball 1 is not first, and {0, 1} is a miss although ball 1 also
  // falls.
  const Case cases[] = {{{1}, true},     {{1, 0}, true}, {{2, 1}, true},
                        {{0, 1}, false}, {{0}, false},   {{}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.fallen));
    // A made shot clears the registration and the cases share one node, so it is put back here.
    // The two flags below start opposite to the values a miss must leave, so the checks cannot
    // pass on stale state.
    mgr().ent_tutorial = &node;
    mgr().m_ballsInPocketCurRound = c.fallen;
    node.m_bAiming = false;
    node.m_bTouchingBall = true;
    info().calls.clear();
    handle.Take();
    const int saves = host.storage.saves;
    node.CheckPocket();
    if (c.made) {
      EXPECT_EQ(handle.Take(), Lines{"Done"});
      EXPECT_EQ(info().calls, (Lines{"SetText gd_congratulations gd_you_r_ready gd_play_now",
                                     "SetFunc tutorial_over"}));
      EXPECT_EQ(mgr().ent_tutorial, nullptr) << "the rest is an ordinary turn";
      EXPECT_EQ(host.storage.saves, saves + 1);
    } else {
      EXPECT_EQ(handle.Take(), Lines{"MissedBall gd_miss_and_try_again"});
      EXPECT_TRUE(info().calls.empty());
      EXPECT_EQ(mgr().ent_tutorial, &node);
      EXPECT_TRUE(node.m_bAiming);
      EXPECT_FALSE(node.m_bTouchingBall);
      EXPECT_FALSE(mgr().m_bMovable) << "no ball in hand after a miss";
    }
  }
}

TEST_F(TutorialTest, AMissPutsBallOneBackOnlyWhenItHasLeftTheTable) {
  BallEntity ball{host.game};
  test::FakeEntity entity;
  ball.Init(entity);
  ball.SetNum(1);
  ball.m_initPos = {10, 2.5, -40};
  platform::BallObject& object = host.table.ObjectBall(1);
  object.SetPosition({20, 2.5, -20});

  mgr().m_ballsInPocketCurRound = {};
  node.CheckPocket();
  EXPECT_EQ(object.GetPosition()[0], 20) << "a ball on the table stays where it stopped";

  // Now ball 1 has fallen after the cue ball, which is still a miss: the ball must return to
  // m_initPos and lose its in-pocket flag.
  ball.m_bInPocket = true;
  mgr().m_ballsInPocketCurRound = {0, 1};
  node.CheckPocket();
  EXPECT_FALSE(ball.m_bInPocket);
  EXPECT_NEAR(object.GetPosition()[0], 10, 1e-9);
  EXPECT_NEAR(object.GetPosition()[2], -40, 1e-9);
}

TEST_F(TutorialTest, TheGraphEndsItsRegistrationWhenAskedAndTheNodeLeavesWithItsGraph) {
  node.Input("TutorialOver", true);
  EXPECT_EQ(mgr().ent_tutorial, nullptr);

  RegisterLessonKinds(host.game);
  ASSERT_TRUE(host.graphs.Start("graph/tutorial.xml"));
  auto* running = dynamic_cast<TutorialNode*>(mgr().ent_tutorial);
  ASSERT_NE(running, nullptr);
  running->Input("ContinueGame", true);
  // Checked before the next frame: the registration ends with the input itself, while the end of
  // the graph is checked after one more frame.
  EXPECT_EQ(mgr().ent_tutorial, nullptr) << "never left to a node that is gone";
  host.Frame();
  EXPECT_FALSE(host.graphs.IsRunning("graph/tutorial.xml"));
}

// The graph itself: the opening at once, the swing a moment later, the node's texts on the label.
TEST_F(TutorialTest, TheGraphOpensThenSwingsAndShowsTheNodesTexts) {
  // The fixture's own node is a TutorialNode too, so the cast below would accept it if the graph
  // failed to register its node.
  mgr().ent_tutorial = nullptr;
  RegisterLessonKinds(host.game);
  ASSERT_TRUE(host.graphs.Start("graph/tutorial.xml"));
  EXPECT_TRUE(host.graphs.Problems().empty()) << host.graphs.Problems().front();
  auto* running = dynamic_cast<TutorialNode*>(mgr().ent_tutorial);
  ASSERT_NE(running, nullptr);

  host.Frame();
  EXPECT_EQ(info().calls, Lines{"SetText  gd_before tips_inf4"});
  EXPECT_EQ(hud.Take(), Lines{"HideAll 1"});
  EXPECT_TRUE(host.RunUntil([&] { return running->m_bStickControlAnim; }, 3));
  EXPECT_EQ(hud.Take(), Lines{"PlayCueHandAnim 0"});

  running->OnStickControlAnimHide();
  EXPECT_EQ(hud.Take(), Lines{"SetTutorialText gd_aming"});
}

// A whole tutorial match as the main menu starts it, on the level the menus give it.
class TutorialMatch : public test::StartedGame {
 protected:
  void SetUp() override {
    StartedGame::SetUp();
    RegisterLessonKinds(host.game);
    LevelData row;
    row.scene = "scene/levels/canguan/canguan.lv";
    row.pfmfile = "scene/levels/canguan/spheremap.pfm";
    mgr().SetLevelData(row);
    mgr().SetLevel(MODE_TUTORIAL, 1);
    host.StartLevel();
    // The node is registered once the graph has started, hence the null test before the flag. If
    // this fails, the assertion leaves SetUp before Node() is dereferenced.
    ASSERT_TRUE(host.RunUntil([&] { return Node() != nullptr && Node()->m_bStickControlAnim; }, 5));
    Node()->OnStickControlAnimHide();
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  // Looked up anew at each call, because the registration goes away when a shot is made; null then
  // means that the tutorial is over.
  TutorialNode* Node() { return dynamic_cast<TutorialNode*>(mgr().ent_tutorial); }
  // The power bar's stroke: the draw of its length times the cue's force.
  void Strike(double draw) {
    // Clears m_bAiming first. PlayOut waits for a miss to set it again, so with the flag still set
    // it would return before the shot had run.
    Node()->HideInfo();
    platform::CueBall& cue = *host.game.g_player;
    cue.SetSpinPoint(0, 0);
    ASSERT_TRUE(cue.Strike(FindCue("cue_1")->force * draw));
    mgr().HitWhiteBall();
    mgr().BallHit();
  }
  // Frames until the tutorial has judged the shot.
  bool PlayOut() {
    return host.RunUntil([&] { return Node() == nullptr || Node()->m_bAiming; }, 30);
  }
};

TEST_F(TutorialMatch, AMissedShotIsTakenAgainFromTheSpotAndAMadeOneEndsTheTutorial) {
  platform::CueBall& cue = *host.game.g_player;
  const platform::Position spot = cue.GetPosition();
  cue.TurnCueTo(cue.AngleToBall(1) + std::numbers::pi / 2, 0);
  Strike(0.03);
  ASSERT_TRUE(PlayOut());
  ASSERT_NE(Node(), nullptr) << "a miss keeps the tutorial going";
  EXPECT_NEAR(cue.GetPosition()[0], spot[0], 1e-9);
  EXPECT_NEAR(cue.GetPosition()[2], spot[2], 1e-9);
  EXPECT_FALSE(mgr().m_bMovable);

  cue.TurnCueToBall(1);
  Strike(0.2);
  ASSERT_TRUE(PlayOut());
  EXPECT_EQ(Node(), nullptr);
  EXPECT_EQ(host.Page("info").calls.back(), "SetFunc tutorial_over");
}

// The tutorial's layout on the real physics: the straight pot is easy over nearly all the power
// bar, even with the cue a little off the ball's centre.
class TutorialLayout : public test::StartedGame {};

TEST_F(TutorialLayout, TheTutorialShotIsMadeOverNearlyAllThePowerBar) {
  RegisterLessonKinds(host.game);
  host.game.game_mgr.SetLevel(MODE_TUTORIAL, 1);
  ASSERT_TRUE(host.scene.Load(kLessons, {}));
  ASSERT_TRUE(host.scene.Start());
  host.Frame();
  const platform::Position cue_at = host.table.Cue().GetPosition();
  const platform::Position ball_at = host.table.ObjectBall(1).GetPosition();
  EXPECT_LT(cue_at[2], -50) << "behind the break line, where ball in hand is given";

  namespace physics = engine::physics;
  const double force = FindCue("cue_1")->force;
  const double aim = std::atan2(ball_at[2] - cue_at[2], ball_at[0] - cue_at[0]);
  // Up to 47 draws, from 0.08 in steps of 0.02, with three aims for each: up to 141 shots. The
  // draw multiplies the cue's force as it does in a match stroke.
  for (double draw = 0.08; draw <= 1.0; draw += 0.02) {
    for (double off_degrees : {-2.0, 0.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "draw " << draw << ", off " << off_degrees);
      const double angle = aim + off_degrees * std::numbers::pi / 180;
      physics::ShotRequest shot;
      shot.balls = {{0, cue_at[0], cue_at[2]}, {1, ball_at[0], ball_at[2]}};
      shot.stroke.direction = {std::cos(angle), 0, std::sin(angle)};
      shot.stroke.speed = *physics::SpeedOfForce(force * draw);
      shot.body = {0.01, 0.1, 1.5};  // the break's bounce stays on for the whole tutorial
      const physics::ShotResult result = physics::RunShot(shot);
      // -1 stands for no ball pocketed. The search stops at the first pocket event, as the
      // tutorial judges by the first ball to fall; a cue ball that follows ball 1 in does not
      // spoil the shot.
      int first = -1;
      for (const physics::Event& event : result.events) {
        if (event.kind == physics::Event::Kind::kPocket) {
          first = event.a;
          break;
        }
      }
      EXPECT_EQ(first, 1);
    }
  }
}

}  // namespace
}  // namespace game
