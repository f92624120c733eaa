// The two spin lessons: the pass test and the spin check as functions, the lesson node on the
// lesson's own scene, its graphs, whole lessons played through the game, and the lessons' layouts
// on the real physics with every spin the lesson accepts, a plain stroke and the wrong spin.

#include "game/graph/entities/ent_training.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/shot_run.h"
#include "engine/physics/stroke.h"
#include "game/graph/entities/lesson_kinds.h"
#include "game/scripts/entity/area_trigger.h"
#include "game/scripts/entity/ball.h"
#include "game/scripts/tables/cue_table.h"
#include "support/fake_hud.h"
#include "support/started_game.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kLessons = "scene/levels/common/lessons.xml";

// The distances are squared: 49 is 7 units and still passes, and 120, about 10.95 units, already
// counts as far. The pot is judged first, so a cue ball at distance 0 without ball 3 gets
// kNotPotted.
TEST(SpinLessonRules, TheCueBallMustStopWithinSevenUnitsWithBallThreePotted) {
  struct Case {
    bool potted;
    double dist2;
    SpinVerdict verdict;
  };
  const Case cases[] = {{true, 0, SpinVerdict::kPassed},
                        {true, 49, SpinVerdict::kPassed},
                        {true, 49.01, SpinVerdict::kNear},
                        {true, 119.99, SpinVerdict::kNear},
                        {true, 120, SpinVerdict::kFar},
                        {false, 0, SpinVerdict::kNotPotted},
                        {false, 200, SpinVerdict::kNotPotted},
                        {true, std::numeric_limits<double>::infinity(), SpinVerdict::kFar}};
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeSpinShot(c.potted, c.dist2), c.verdict) << c.potted << " " << c.dist2;
  }
}

TEST(SpinLessonRules, EachLessonAcceptsOnlyItsOwnSpinNearTheCentreLine) {
  struct Case {
    const SpinLesson& lesson;
    double x, y;
    bool accepted;
  };
  const Case cases[] = {{kTopspinLesson, -0.5, 0.75, false}, {kTopspinLesson, 0.1, 0.75, true},
                        {kTopspinLesson, -0.2, 0.95, true},  {kTopspinLesson, 0.0, 0.7, false},
                        {kTopspinLesson, 0.1, -0.75, false}, {kBackspinLesson, 0.1, -0.75, true},
                        {kBackspinLesson, 0.1, -0.6, false}, {kBackspinLesson, 0.0, 0.9, false},
                        {kBackspinLesson, 0.21, -0.9, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SpinPointAccepted(c.lesson, c.x, c.y), c.accepted)
        << c.lesson.kind << " " << c.x << " " << c.y;
  }
}

// A lesson node on the lessons' own scene: its balls, its cue ball and its areas.
class SpinLessonTest : public test::StartedGame {
 protected:
  // The recording HUD is in place before the node is made, and g_player is checked once the scene
  // has run a frame. The last step empties the recorder, so a test sees only the HUD calls it
  // causes itself.
  void Start(int lesson) {
    RegisterLessonKinds(host.game);
    mgr().SetLevel(MODE_TRAINING, lesson);
    mgr().InitGame();
    mgr().m_hud = &hud;
    ASSERT_TRUE(host.scene.Load(kLessons, {}));
    ASSERT_TRUE(host.scene.Start());
    host.Frame();
    ASSERT_NE(host.game.g_player, nullptr);
    node.emplace(host.game, lesson == 1 ? kTopspinLesson : kBackspinLesson);
    node->Init(handle);
    hud.Take();
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  // Uses the name kept by the test's own node, so Start has to come first. The graph test can use
  // it too, because the graph's node takes its area from the same row.
  ent_area_trigger& Area() { return *mgr().GetArea(node->area_1); }
  platform::Position BallAt(int n) {
    return n == 0 ? host.table.Cue().GetPosition() : host.table.ObjectBall(n).GetPosition();
  }

  // Both recorders are declared before the node and so destroyed after it, which keeps them alive
  // for as long as the node may use them.
  test::RecordingHud hud;
  test::RecordingHandle handle;
  std::optional<TrainingNode> node;
};

TEST_F(SpinLessonTest, TheTwinsDifferOnlyByTheirRow) {
  Start(1);
  EXPECT_EQ(mgr().ent_training, &*node);
  EXPECT_EQ(node->area_1, "area_training_topspin_1");
  EXPECT_TRUE(node->m_bShowTopSpinAnim);
  EXPECT_FALSE(node->m_bShowBackSpinAnim);
  // Init is not called on this one, so its area and its animation flags must already come from the
  // row at construction.
  TrainingNode backspin(host.game, kBackspinLesson);
  EXPECT_EQ(backspin.area_1, "area_training_backspin_1");
  EXPECT_FALSE(backspin.m_bShowTopSpinAnim);
  EXPECT_TRUE(backspin.m_bShowBackSpinAnim);
}

TEST_F(SpinLessonTest, TheOpeningShowsTheLessonsDialogAndItsHudWithTheCueOnBallThree) {
  Start(2);
  node->Input("ShowInfo", true);
  EXPECT_EQ(host.OpenNames(platform::Layer::kWindow).back(), "info");
  EXPECT_EQ(host.Page("info").calls, Lines{"SetText gd_backspin_title gd_backspin_info tips_inf4"});
  // Turned away first, or the angle check below could pass without GameCamera having aimed at all.
  host.table.Cue().TurnCueTo(0.3, 0);
  node->Input("GameCamera", true);
  EXPECT_EQ(hud.Take(), (Lines{"HideAll 1", "ShowOptionsPanel 1", "ShowOffsetBtn 1"}));
  EXPECT_DOUBLE_EQ(host.table.Cue().CueAngle(), host.table.Cue().AngleToBall(kLessonBall));
}

// A positive number shows the hand; 0, a negative number and text that is no number hide it. Only
// a showing fires OffsetAnimShowed.
TEST_F(SpinLessonTest, TheHandOverTheSpinButtonFollowsTheNumberAndReportsEachShowing) {
  Start(1);
  const struct {
    const char* number;
    bool shown;
  } cases[] = {{"1", true}, {"0", false}, {"2", true}, {"-1", false}, {"on", false}};
  for (const auto& c : cases) {
    node->Input("ShowOffsetAnim", std::string(c.number));
    EXPECT_EQ(hud.Take(), Lines{c.shown ? "ShowHandOffset 1" : "ShowHandOffset 0"}) << c.number;
    EXPECT_EQ(handle.Take(), c.shown ? Lines{"OffsetAnimShowed"} : Lines{}) << c.number;
  }
}

// GetSpinPoint answers the chosen point at once: an accepted one swaps the hand for the target, a
// refused one brings the hand back. It fires no Done, since the pass is decided later in
// CheckPocket.
TEST_F(SpinLessonTest, TheSpinPointOnlyGuides) {
  Start(1);
  node->GetSpinPoint(0.1, 0.75);
  EXPECT_EQ(hud.Take(), (Lines{"ShowHandOffset 0", "ShowTraningArea area_training_topspin_1"}));
  EXPECT_TRUE(handle.Take().empty());
  node->GetSpinPoint(-0.5, 0.75);
  EXPECT_EQ(hud.Take(), Lines{"ShowHandOffset 1"});
  EXPECT_EQ(handle.Take(), Lines{"OffsetAnimShowed"});
}

TEST_F(SpinLessonTest, TheTargetMarkerComesAndGoesWithShowArea) {
  Start(1);
  node->Input("ShowArea", std::string("1"));
  EXPECT_NE(Area().m_item, nullptr);
  node->Input("ShowArea", std::string("0"));
  EXPECT_EQ(Area().m_item, nullptr);
  EXPECT_EQ(mgr().GetArea("area_training_backspin_1")->m_item, nullptr) << "the other lesson's";
}

// The offsets straddle the limits: 7 squares to 49 and passes, 7.1 to 50.41 and is near, 10.95 to
// about 119.9 and is still near, 11 to 121 and is far. Height does not count: the cue ball's y is
// 2.5 above the area's, and with it the first case would give 55.25 and fail.
TEST_F(SpinLessonTest, AShotPassesWithBallThreeInAnyOrderAndTheCueBallInsideTheArea) {
  Start(1);
  Area().m_object->SetPosition({20, 0, 40});
  node->Input("ShowArea", std::string("1"));
  const struct {
    std::vector<int> fallen;
    double off;  // units from the area's centre along x
    const char* text;
  } cases[] = {
      {{3}, 7, ""},
      {{9, 3}, 0, ""},
      {{3, 12}, 3, ""},
      {{3}, 7.1, "gd_near"},
      {{3}, 10.95, "gd_near"},
      {{3}, 11, "gd_faraway"},
      {{}, 0, "gd_topspin_1"},
      {{5}, 0, "gd_topspin_1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.fallen) + " " + std::to_string(c.off));
    // A pass leaves the record set and a failure moves the balls back, so the flag and the cue
    // ball's place are set anew for each case.
    record().data.training_topspin_1 = false;
    host.table.Cue().SetPosition({20 + c.off, 2.5, 40});
    mgr().m_ballsInPocketCurRound = c.fallen;
    const int saves = host.storage.saves;
    node->CheckPocket();
    const bool passed = std::string(c.text).empty();
    EXPECT_EQ(hud.Take().front(), "SetTutorialText " + std::string(c.text));
    EXPECT_EQ(record().data.training_topspin_1, passed);
    EXPECT_EQ(host.storage.saves, saves + (passed ? 1 : 0));
    EXPECT_EQ(handle.Take(), passed ? Lines{"Done"} : Lines{"OffsetAnimShowed"});
    EXPECT_EQ(mgr().ent_training, &*node) << "passing does not end the lesson";
  }
}

TEST_F(SpinLessonTest, AFailedShotPutsTheBallsBackAndShowsTheHand) {
  Start(2);
  // Read before anything moves, these are the spots the scene gave the balls, and both ways of
  // resetting must return to them.
  const platform::Position ball_spot = BallAt(kLessonBall);
  const platform::Position cue_spot = BallAt(0);
  host.table.ObjectBall(kLessonBall).SetPosition({0, 2.5, 0});
  host.table.Cue().SetPosition({10, 2.5, 10});
  mgr().m_ballsInPocketCurRound = {};
  node->CheckPocket();
  EXPECT_EQ(hud.Take(), (Lines{"SetTutorialText gd_backspin_2", "ShowHandOffset 1"}));
  EXPECT_EQ(BallAt(kLessonBall), ball_spot);
  EXPECT_EQ(BallAt(0), cue_spot);
  EXPECT_FALSE(mgr().m_bMovable) << "no ball in hand in a lesson";

  // The second way back, through the node's input and without a shot being judged. It shows the
  // hand as well, hence the second OffsetAnimShowed.
  host.table.ObjectBall(kLessonBall).SetPosition({0, 2.5, 0});
  node->Input("ResetState", true);
  EXPECT_EQ(BallAt(kLessonBall), ball_spot);
  EXPECT_EQ(handle.Take(), (Lines{"OffsetAnimShowed", "OffsetAnimShowed"}));
}

// Only the backspin record decides where topspin leads: the first two cases differ in the topspin
// flag and get the same callback. Backspin ends the training even while topspin is still unpassed.
TEST_F(SpinLessonTest, TheTopspinLessonLeadsOnToBackspinUntilThatOneIsPassed) {
  const struct {
    int lesson;
    bool topspin_passed, backspin_passed;
    const char* content;
    const char* callback;
  } cases[] = {
      {1, false, false, "gd_topspin_done", "func_topspin_to_backspin"},
      {1, true, false, "gd_topspin_done", "func_topspin_to_backspin"},
      {1, true, true, "gd_topspin_done", "training_over"},
      {2, false, false, "gd_backspin_done", "training_over"},
      {2, true, false, "gd_backspin_done", "training_over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lesson << c.topspin_passed << c.backspin_passed);
    TrainingNode lesson(host.game, c.lesson == 1 ? kTopspinLesson : kBackspinLesson);
    record().data.training_topspin_1 = c.topspin_passed;
    record().data.training_backspin_1 = c.backspin_passed;
    host.Page("info").calls.clear();
    lesson.Input("ShowDoneInfo", true);
    EXPECT_EQ(host.Page("info").calls,
              (Lines{"SetText gd_congratulations " + std::string(c.content) + " tips_inf4",
                     "SetFunc " + std::string(c.callback)}));
  }
}

// The lesson graphs: the marker is there before any shot, then the dialog, the hand, the text and
// the hint follow; the final dialog comes a moment after a passed shot.
class SpinLessonGraph : public SpinLessonTest, public testing::WithParamInterface<int> {};

TEST_P(SpinLessonGraph, ItShowsTheTargetBeforeTheFirstShotAndTheFinalDialogAfterAPass) {
  const int lesson = GetParam();
  Start(lesson);
  // Start made a node of its own, which the manager points to; cleared here, so that the pointer
  // found below must belong to the graph's node.
  mgr().ent_training = nullptr;
  const char* graph =
      lesson == 1 ? "graph/tutorial_topspin_1.xml" : "graph/tutorial_backspin_1.xml";
  ASSERT_TRUE(host.graphs.Start(graph));
  // The message is built only when the expectation fails, which means the list has a front() to
  // show.
  EXPECT_TRUE(host.graphs.Problems().empty()) << host.graphs.Problems().front();
  auto* running = dynamic_cast<TrainingNode*>(mgr().ent_training);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(&running->Lesson(), lesson == 1 ? &kTopspinLesson : &kBackspinLesson);

  host.Frame();
  EXPECT_NE(Area().m_item, nullptr);
  EXPECT_EQ(hud.Take(), (Lines{"HideAll 1", "ShowOptionsPanel 1", "ShowOffsetBtn 1"}));
  ASSERT_TRUE(host.RunUntil([&] { return hud.calls.size() >= 3; }, 5));
  const std::string area = running->area_1;
  EXPECT_EQ(hud.Take(), (Lines{"ShowHandOffset 1",
                               "SetTutorialText " + std::string(running->Lesson().not_potted),
                               "ShowTraningArea " + area}));
  EXPECT_EQ(host.Page("info").calls.size(), 1u) << "the lesson's dialog";

  // The centre of the area with ball 3 down gives distance 0, a pass; the shot is set up by hand
  // and judged directly, without the physics.
  host.table.Cue().SetPosition({Area().m_pos[0], 2.5, Area().m_pos[2]});
  mgr().m_ballsInPocketCurRound = {kLessonBall};
  running->CheckPocket();
  host.Frame();
  EXPECT_EQ(host.Page("info").calls.size(), 1u) << "not at once";
  // Three calls: the opening SetText, then SetText and SetFunc of the final dialog. The callback's
  // name depends on the lesson, so the check stops at the prefix.
  ASSERT_TRUE(host.RunUntil([&] { return host.Page("info").calls.size() == 3; }, 3));
  EXPECT_EQ(host.Page("info").calls.back().rfind("SetFunc ", 0), 0u);
}

// 1 is topspin; the helpers take any other number as backspin.
INSTANTIATE_TEST_SUITE_P(Lessons, SpinLessonGraph, testing::Values(1, 2));

// A whole lesson as the options page starts it: plain strokes fail and the lesson's spin passes,
// played through the match, the graphs, the scene and the physics.
class SpinLessonMatch : public test::StartedGame {
 protected:
  void Start(int lesson) {
    RegisterLessonKinds(host.game);
    LevelData row = *FindLevel(1);
    row.scene = "scene/levels/canguan/canguan.lv";
    row.pfmfile = "scene/levels/canguan/spheremap.pfm";
    row.prize = 0;
    mgr().SetLevelData(row);
    mgr().SetLevel(MODE_TRAINING, lesson);
    host.StartLevel();
    ASSERT_TRUE(host.RunUntil([&] { return Node() != nullptr && mgr().m_curRound > 0; }, 5));
    // The graph makes the node while the level starts, so the recorder can go in only now and
    // misses what the node sent before.
    Node()->m_hud = &hud;
  }
  GameMgr& mgr() { return host.game.game_mgr; }
  TrainingNode* Node() { return dynamic_cast<TrainingNode*>(mgr().ent_training); }
  // The spin picker's release and the power bar's stroke, as the HUD plays them.
  void Shoot(double x, double y, double draw) {
    platform::CueBall& cue = *host.game.g_player;
    cue.TurnCueToBall(kLessonBall);
    const double spin = FindCue("cue_47")->spin;
    // The cue gets an offset worked out from its own spin value, while the lesson judges the raw
    // point of the picker.
    cue.SetSpinPoint(HitOffsetOf(x, spin), HitOffsetOf(y, spin));
    Node()->GetSpinPoint(x, y);
    ASSERT_TRUE(cue.Strike(FindCue("cue_47")->force * draw));
    mgr().HitWhiteBall();
    mgr().BallHit();
    // Taken before the frames run: the change of round is the sign that the stroke has been
    // settled, so the lesson's verdict is in when Shoot returns.
    const int round = mgr().m_curRound;
    ASSERT_TRUE(host.RunUntil([&] { return mgr().m_curRound != round; }, 30));
  }
  // Searches from the end, since a later shot's verdict replaces an earlier one. No text at all
  // gives an empty string, while a pass gives "SetTutorialText " with nothing after it.
  std::string LastText() {
    for (auto it = hud.calls.rbegin(); it != hud.calls.rend(); ++it) {
      if (it->rfind("SetTutorialText", 0) == 0) return *it;
    }
    return "";
  }

  test::RecordingHud hud;
};

// Both strokes use a draw of 0.064 and differ only in spin. The far text also proves that the
// plain stroke potted ball 3, because a miss would bring the not-potted text instead.
TEST_F(SpinLessonMatch, TopspinPassesWhereAPlainStrokeStopsShort) {
  Start(1);
  const platform::Position spot = host.game.g_player->GetPosition();
  Shoot(0, 0, 0.064);
  EXPECT_EQ(LastText(), "SetTutorialText gd_faraway");
  EXPECT_FALSE(record().data.training_topspin_1);
  EXPECT_EQ(host.game.g_player->GetPosition(), spot) << "back on its spot for the next try";
  EXPECT_TRUE(host.table.Cue().IsOnTable(kLessonBall)) << "ball 3 is back";

  Shoot(0, 0.85, 0.064);
  EXPECT_EQ(LastText(), "SetTutorialText ");
  EXPECT_TRUE(record().data.training_topspin_1);
  ASSERT_TRUE(host.RunUntil([&] { return host.Page("info").calls.size() >= 3; }, 3));
  EXPECT_EQ(host.Page("info").calls.back(), "SetFunc func_topspin_to_backspin");
}

TEST_F(SpinLessonMatch, BackspinPassesWhereAPlainStrokeStaysAtTheBall) {
  Start(2);
  Shoot(0, 0, 0.05);
  EXPECT_EQ(LastText(), "SetTutorialText gd_near");
  EXPECT_FALSE(record().data.training_backspin_1);
  Shoot(0.1, -0.85, 0.05);
  EXPECT_TRUE(record().data.training_backspin_1);
  ASSERT_TRUE(host.RunUntil([&] { return host.Page("info").calls.size() >= 3; }, 3));
  EXPECT_EQ(host.Page("info").calls.back(), "SetFunc training_over");
}

// The layouts on the real physics. Every spin point the lesson accepts passes over a forgiving
// run of the power bar; a plain stroke and the other lesson's spin pass at no power at all.
class SpinLessonLayouts : public test::StartedGame, public testing::WithParamInterface<int> {
 protected:
  struct Layout {
    platform::Position cue, ball, area;
  };
  // Returns a value, so its checks are EXPECT: ASSERT works only in a function that returns void.
  // The frame runs before the positions are read.
  Layout Read(int lesson) {
    RegisterLessonKinds(host.game);
    host.game.game_mgr.SetLevel(MODE_TRAINING, lesson);
    EXPECT_TRUE(host.scene.Load(kLessons, {}));
    EXPECT_TRUE(host.scene.Start());
    host.Frame();
    const SpinLesson& row = lesson == 1 ? kTopspinLesson : kBackspinLesson;
    const platform::Vec3 area = host.game.game_mgr.GetArea(row.area)->m_object->Position();
    return {host.table.Cue().GetPosition(),
            host.table.ObjectBall(kLessonBall).GetPosition(),
            {area[0], area[1], area[2]}};
  }
  // Whether a stroke at that part of the power bar, with that spin point, passes the lesson.
  static bool Passes(const Layout& at, double x, double y, double draw) {
    namespace physics = engine::physics;
    const CueRow& cue = *FindCue("cue_47");
    physics::ShotRequest shot;
    shot.balls = {{0, at.cue[0], at.cue[2]}, {kLessonBall, at.ball[0], at.ball[2]}};
    // Straight at ball 3, so with a fixed layout the outcome depends on power and spin alone.
    shot.stroke.direction = {at.ball[0] - at.cue[0], 0, at.ball[2] - at.cue[2]};
    shot.stroke.speed = *physics::SpeedOfForce(cue.force * draw);
    shot.stroke.side = HitOffsetOf(x, cue.spin);
    shot.stroke.top = HitOffsetOf(y, cue.spin);
    shot.body = {0.01, 0.1, 1.5};  // the break's bounce stays on for the whole lesson
    const physics::ShotResult result = physics::RunShot(shot);
    bool potted = false;
    for (const physics::Event& event : result.events) {
      if (event.kind != physics::Event::Kind::kPocket) continue;
      // A cue ball that falls fails the lesson at once, even with ball 3 down.
      if (event.a == 0) return false;
      potted = potted || event.a == kLessonBall;
    }
    for (const physics::PlacedBall& ball : result.balls) {
      if (ball.number != 0) continue;
      const double dx = ball.x - at.area[0], dz = ball.z - at.area[2];
      return JudgeSpinShot(potted, dx * dx + dz * dz) == SpinVerdict::kPassed;
    }
    return false;
  }
  // Rising order matters, because the test measures a run of passes by dividing its last draw by
  // its first. Steps of 0.002 below 0.3 keep that ratio fine, 4 % at a draw of 0.05; from 0.3 on,
  // 0.02 adds at most 7 %.
  static std::vector<double> Draws() {
    std::vector<double> draws;
    for (double draw = 0.01; draw < 0.3; draw += 0.002) draws.push_back(draw);
    for (double draw = 0.3; draw <= 1.0; draw += 0.02) draws.push_back(draw);
    return draws;
  }
};

// For each accepted point the widest unbroken run of passing draws is kept as a ratio: from holds
// the first draw of the current run, or -1 outside one, and a failing draw ends it. Passing from
// 0.050 to 0.066 would give 1.32, enough for the 1.3 asked. A ratio suits a scatter in percent: 5
// % either way spans 1.05 / 0.95, about 1.11.
TEST_P(SpinLessonLayouts, EveryAcceptedSpinPassesOverAForgivingRunAndNoOtherStrokeDoes) {
  const int lesson = GetParam();
  const SpinLesson& row = lesson == 1 ? kTopspinLesson : kBackspinLesson;
  const Layout at = Read(lesson);
  const std::vector<double> draws = Draws();
  for (double x : {-0.2, 0.0, 0.2}) {
    for (double height : {0.72, 0.85, 0.97}) {
      // The heights start at 0.72, just past the refused 0.7, and spin_side turns them downward
      // for backspin. A point the lesson refuses would make the runs below meaningless, hence the
      // ASSERT.
      const double y = row.spin_side * height;
      ASSERT_TRUE(SpinPointAccepted(row, x, y));
      double best = 0;
      double from = -1;
      for (double draw : draws) {
        if (!Passes(at, x, y, draw)) {
          from = -1;
          continue;
        }
        if (from < 0) from = draw;
        best = std::max(best, draw / from);
      }
      // The power bar scatters a stroke by 5 % either way while the break's rules hold.
      EXPECT_GE(best, 1.3) << "spin point " << x << ", " << y;
    }
  }
  // Not one draw may pass here, so power alone cannot make up for missing spin; the second stroke
  // mirrors an accepted height to the other side of the centre.
  for (double draw : draws) {
    EXPECT_FALSE(Passes(at, 0, 0, draw)) << "a plain stroke at " << draw;
    EXPECT_FALSE(Passes(at, 0, -row.spin_side * 0.85, draw)) << "the wrong spin at " << draw;
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, SpinLessonLayouts, testing::Values(1, 2));

}  // namespace
}  // namespace game
