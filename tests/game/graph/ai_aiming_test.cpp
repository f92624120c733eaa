// The computer opponent's looks around the table, its aim, its cue nodes and its stroke.

#include "game/graph/entities/ai_aiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/fake_ai_table.h"

namespace game {
namespace {

constexpr double kPi = std::numbers::pi;
// The largest double below 1, standing for the top of a random draw from 0 up to but excluding 1.
// A draw of exactly 1 would push a floor() one step too far.
const double kAlmostOne = std::nextafter(1.0, 0.0);

// Takes the cut in degrees for readable cases and stores it in radians, as the solution expects.
platform::hit_solution Planned(double dist1, double dist2, double cut_degrees, bool bank) {
  platform::hit_solution s;
  s.dist1 = dist1;
  s.dist2 = dist2;
  s.angle = cut_degrees * kPi / 180;
  s.bBounce = bank;
  return s;
}

// Both results come from factors on a straight scale. The length factor runs from 0.5 at dist1 10
// to 1.5 at 80. The cut factor starts at 0.5 for 0 degrees and reaches 1 at 35; for the spread it
// stops there, for the tolerance it goes on to 1.5 at 70. The spread uses both factors, the
// tolerance only the cut.
TEST(AiAimingRanges, TheSpreadAndToleranceFollowTheShotsLegsAndCut) {
  AIProperty p;
  p.angleRange = 4;
  p.accuracyOffset = 8;
  // The unscaled spread is the angle that angleRange, 4, covers at dist2, which is 20 in all the
  // cases.
  const double full = std::atan(4.0 / 20);
  struct Case {
    platform::hit_solution shot;
    double limit, offset;
  };
  const Case cases[] = {
      {Planned(10, 20, 0, false), 0.25 * full, 4},    // straight and short: both halved
      {Planned(10, 20, 0, true), full, 24},           // a bank keeps the spread, triples the rest
      {Planned(80, 20, -30, false), 0.75 * full, 4},  // a negative cut counts as straight
      {Planned(200, 20, 70, false), 1.5 * full, 12},  // legs beyond 80 count as 80
      {Planned(3, 20, 90, false), 0.5 * full, 12},    // legs below 10 count as 10
      {Planned(45, 20, 35, false), 1.0 * full, 8},    // half way on both scales
      {Planned(10, 20, 17.5, false), 0.5 * 0.75 * full, 6},
  };
  for (const Case& c : cases) {
    const AngleRanges r = ResetAngleRange(c.shot, p);
    EXPECT_NEAR(r.limit, c.limit, 1e-12) << c.shot.dist1 << " " << c.shot.angle;
    EXPECT_NEAR(r.offset, c.offset, 1e-12) << c.shot.dist1 << " " << c.shot.angle;
  }
}

class AiAiming : public test::AiTurn {
 protected:
  // Makes candidates at cue angles 1, 2, 3 and so on. With 0 the list exists but is empty, which
  // is a different state from having no list.
  void Candidates(int n) {
    ai.m_solutions = std::vector<platform::hit_solution>{};
    for (int i = 0; i < n; ++i) ai.m_solutions->push_back(Shot(1 + i, 0));
  }
  // Replaces the whole property set, so everything but the resolution goes back to its default.
  void Resolution(int r) {
    AIProperty p;
    p.resolutionLevel = r;
    ai.SetProperty(p);
  }
};

// The count is floor(draw x (bound + 1)). A call, or fewer than two candidates, fixes the bound at
// 1 and uses a single draw. Otherwise the first draw is added to the resolution to give the bound:
// resolution 4 and a draw just under 1 give almost 5, and floor(0.99.. x 5.99..) = 5.
TEST_F(AiAiming, TheNumberOfLooksFollowsTheCandidatesTheCallAndTheResolution) {
  struct Case {
    int candidates;
    bool call;
    int resolution;
    std::vector<double> draws;  // the bound's draw (when drawn), then the count's
    int looks;
  };
  const Case cases[] = {
      {3, true, 4, {kAlmostOne}, 1},   // a call allows one look at most
      {1, false, 4, {kAlmostOne}, 1},  // so does a single candidate
      {0, false, 4, {0.49}, 0},        // and no candidate
      {3, false, 0, {0.5, 0.6}, 0},    // bound 0.5: floor(0.6 x 1.5)
      {3, false, 0, {0.5, 0.7}, 1},    // floor(0.7 x 1.5)
      {3, false, 4, {kAlmostOne, kAlmostOne}, 5},
      {3, false, 4, {0.0, kAlmostOne}, 4},  // bound 4 gives at most 4
  };
  for (const Case& c : cases) {
    ent_ai_random look(host.game, chance);
    test::NodeOutputs out;
    look.Init(out);
    Candidates(c.candidates);
    Resolution(c.resolution);
    SetSide(c.call ? SIDE_SMALL : SIDE_NONE);
    mgr().m_callMode = c.call ? CALL_ALL : CALL_NONE;
    // The scripted draws are used up first, and rest then answers the draws for waits and angles,
    // so the case controls the count alone.
    chance.draws.assign(c.draws.begin(), c.draws.end());
    chance.rest = 0.5;
    table.turns.clear();
    look.Input("Start", true);
    EXPECT_EQ(look.m_maxCount, c.looks) << c.candidates << c.call << c.resolution;

    // The test plays the part of the graph here: it feeds the value of each Retry back in as the
    // input that makes the next look. Start therefore fires once by itself, and n looks give n
    // Retry events followed by one Done.
    for (int i = 0; i < c.looks; ++i) {
      ASSERT_EQ(out.fired.size(), static_cast<std::size_t>(i + 1));
      EXPECT_EQ(out.fired.back().port, "Retry");
      look.Input("MoveToRandomAngle", out.fired.back().value);
    }
    ASSERT_EQ(out.fired.size(), static_cast<std::size_t>(c.looks + 1));
    EXPECT_EQ(out.fired.back().port, "Done");
    EXPECT_EQ(table.turns.size(), static_cast<std::size_t>(c.looks));
  }
}

// Tries both ends of each random range. With draws of 0 the turn takes 0.8 and the waits are 0,
// then 0.7 between looks and 0.4 before Done. With draws just under 1 the turn takes 1.2 and the
// waits are 1, 1.5 and 1.5. A wait can thus be shorter than the turn it follows.
TEST_F(AiAiming, TheWaitsOfTheLooksLieInTheirRanges) {
  Candidates(3);
  Resolution(4);
  for (const double u : {0.0, kAlmostOne}) {
    ent_ai_random look(host.game, chance);
    test::NodeOutputs out;
    look.Init(out);
    chance.draws = {kAlmostOne, kAlmostOne};  // five looks
    chance.rest = u;
    look.Input("Start", true);
    for (int i = 0; i < 5; ++i) look.Input("MoveToRandomAngle", 0.0);
    ASSERT_EQ(out.Ports(),
              (std::vector<std::string>{"Retry", "Retry", "Retry", "Retry", "Retry", "Done"}));
    const double t = u == 0 ? 0.8 : 1.2;  // each look's turn
    EXPECT_NEAR(out.fired[0].Number(), u, 1e-9);
    EXPECT_NEAR(out.fired[1].Number(), t + (u == 0 ? -0.1 : 0.3), 1e-9);
    EXPECT_NEAR(out.fired[5].Number(), t + (u == 0 ? -0.4 : 0.3), 1e-9);
    EXPECT_NEAR(table.turns.back().second, t, 1e-9);
  }
  ent_ai_random still(host.game, chance);
  test::NodeOutputs out;
  still.Init(out);
  Candidates(0);
  chance.draws.clear();
  chance.rest = kAlmostOne;
  // A draw of 0 gives floor(0) = 0 looks, so Start goes straight to Done. Its wait has no turn to
  // add to and reaches at most 0.4.
  chance.draws = {0.0};  // no look
  still.Input("Start", true);
  ASSERT_EQ(out.Ports(), std::vector<std::string>{"Done"});
  EXPECT_NEAR(out.fired[0].Number(), 0.4, 1e-9);
}

TEST_F(AiAiming, LooksGoAroundTheBestShotWithACallAndAroundAnyShotWithout) {
  // A real random source is needed to sample the ranges, and the fixed seed makes every run draw
  // the same numbers.
  engine::RandomSource seeded(11);
  Resolution(4);
  // The angles lie 2 apart, so the bands of 0.8 around them do not overlap: 0.2 to 1.8, 2.2 to 3.8
  // and 4.2 to 5.8. An angle above 2.2 can only come from the second or third shot.
  ai.m_solutions = std::vector<platform::hit_solution>{Shot(1.0, 0), Shot(3.0, 0), Shot(5.0, 0)};
  for (const bool call : {true, false}) {
    SetSide(call ? SIDE_SMALL : SIDE_NONE);
    mgr().m_callMode = call ? CALL_ALL : CALL_NONE;
    ent_ai_random look(host.game, seeded);
    test::NodeOutputs out;
    look.Init(out);
    bool near_others = false;
    for (int i = 0; i < 300; ++i) {
      look.Input("MoveToRandomAngle", 0.0);
      const double a = table.turns.back().first;
      if (call) {
        EXPECT_LE(std::abs(a - 1.0), 1.6);
      } else {
        const bool near_one =
            std::abs(a - 1) <= 0.8 || std::abs(a - 3) <= 0.8 || std::abs(a - 5) <= 0.8;
        EXPECT_TRUE(near_one) << a;
        near_others = near_others || a > 2.2;
      }
    }
    if (!call) {
      EXPECT_TRUE(near_others) << "other candidates are looked at too";
    }
  }
  // With nothing to look at, the angle is drawn from the whole circle, between -pi and pi.
  ai.m_solutions->clear();
  ent_ai_random look(host.game, seeded);
  test::NodeOutputs out;
  look.Init(out);
  for (int i = 0; i < 100; ++i) {
    look.Input("MoveToRandomAngle", 0.0);
    EXPECT_LE(std::abs(table.turns.back().first), kPi);
  }
}

// Gives the aiming node a straight shot at ball 5 with angle 2.0, dist1 10 and dist2 20. The cut
// factor of 0.5 halves the accuracy offset of 2, so a miss of up to 1 is accepted.
class AiAngling : public test::AiTurn {
 protected:
  void SetUp() override {
    AiTurn::SetUp();
    aim.Init(out);
    AIProperty p;
    p.angleRange = 4;
    p.angleRangeDecrement = 0.5;
    p.accuracyOffset = 2;
    ai.SetProperty(p);
    platform::hit_solution shot = Shot(target, 0, 10, 20);
    shot.ball = 5;
    ai.SetSolution(shot);
  }
  // The spread of the first attempt: a straight pot at dist1 10.
  double Limit() const { return 0.25 * std::atan(4.0 / 20); }

  const double target = 2.0;
  ent_ai_angling aim{host.game, chance};
  test::NodeOutputs out;
};

// Start and seven retries make eight attempts. They swing from one side of the target to the other
// while the distance shrinks by the decrement, 0.5, each time.
TEST_F(AiAngling, AimThatNeverHitsTheBallStrikesOnTheSeventhRetry) {
  engine::RandomSource seeded(3);
  ent_ai_angling seeded_aim(host.game, seeded);
  seeded_aim.Init(out);
  seeded_aim.Input("Start", true);
  const double l = Limit(), k = 0.5;
  EXPECT_GE(seeded_aim.m_curAngle - target, 0.5 * l);
  EXPECT_LE(seeded_aim.m_curAngle - target, 2 * l) << "the first attempt lies on the far side";
  for (int retry = 1; retry <= 7; ++retry) {
    const double before = seeded_aim.m_curAngle - target;
    seeded_aim.Input("Retry", true);
    const double now = seeded_aim.m_curAngle - target;
    EXPECT_LT(before * now, 0) << "retry " << retry << " crosses the target";
    // Retry n lies between l x 0.5^(n+1) and twice that. For the first retry this is about 0.012
    // to 0.025 rad. Neighbouring ranges touch but do not overlap, so an attempt is never farther
    // off than the one before.
    const double scale = l * std::pow(k, retry + 1);
    EXPECT_GE(std::abs(now), scale - 1e-12) << retry;
    EXPECT_LE(std::abs(now), 2 * scale + 1e-12) << retry;
  }
  // Start and the first six retries report NotDone. The seventh reports Done although the ball was
  // never hit, which is what ends the search.
  std::vector<std::string> expected(7, "NotDone");
  expected.push_back("Done");
  EXPECT_EQ(out.Ports(), expected);
  EXPECT_EQ(table.turns.size(), 8u) << "eight cue positions at most";
  for (const test::Fired& f : out.fired) {
    EXPECT_GE(f.Number(), 0.5);
    EXPECT_LT(f.Number(), 2.5);
  }
}

TEST_F(AiAngling, AFirstAttemptWithinTheToleranceStrikesAtOnceFromThere) {
  // The first hit leaves at nearly the same angle whatever the cue: every miss is tiny.
  table.first_hit = [](int ball, double a, bool) { return ball == 5 ? 1 + 1e-3 * a : 0; };
  aim.Input("Start", true);
  EXPECT_EQ(out.Ports(), std::vector<std::string>{"Done"});
  // The node does not correct the cue to the ideal angle once an attempt is accepted; the stroke
  // keeps the error of that attempt.
  EXPECT_GT(table.turns.back().first, target) << "from the off-target first attempt";
}

TEST_F(AiAngling, AMissBeyondTheToleranceTriesAgainUntilOneIsClose) {
  // Hits the ball everywhere, and the miss grows with the distance from the target: with dist1
  // 10 and a tolerance of 1 (half of 2) an attempt within about 0.1 rad of the target passes.
  table.first_hit = [this](int, double a, bool) { return 1 + (a - target); };
  aim.Input("Start", true);
  int retries = 0;
  // The cap of ten lies above the seven retries after which the node strikes anyway, so it only
  // keeps a node that never finishes from hanging the test.
  while (out.fired.back().port == "NotDone" && retries < 10) {
    aim.Input("Retry", true);
    ++retries;
  }
  EXPECT_EQ(out.fired.back().port, "Done");
  // Done alone does not prove a close attempt, because the last retry is accepted regardless. The
  // offset shows that this one was within the tolerance.
  EXPECT_LE(aim.m_targetBallOffset, aim.m_offsetRange);
  EXPECT_GE(aim.m_targetBallOffset, 0);
  EXPECT_NEAR(aim.m_offsetRange, 1, 1e-12);
}

// A cue angle of -1 marks a shot that has none. That and an empty m_solutoin both end the node at
// once, so the graph goes on instead of waiting for an aim that cannot come.
TEST_F(AiAngling, AShotWithoutACueAngleStrikesAtOnceWithoutTurningTheCue) {
  platform::hit_solution none = Shot(-1, 0);
  ai.SetSolution(none);
  aim.Input("Start", true);
  ASSERT_EQ(out.Ports(), std::vector<std::string>{"Done"});
  EXPECT_EQ(out.fired[0].Number(), 0) << "no wait";
  EXPECT_TRUE(table.turns.empty());
  ai.m_solutoin.reset();
  aim.Input("Start", true);
  EXPECT_EQ(out.Ports(), (std::vector<std::string>{"Done", "Done"})) << "nor without any shot";
}

TEST_F(AiAiming, TheCueTurnsToAnAngleAndReportsAfterItsRestInAiTurnTimeOnly) {
  ent_set_cue_to_angle turn(host.game, chance);
  test::NodeOutputs out;
  turn.Init(out);
  chance.rest = 0;  // a turn of 1 s
  turn.Input("SetAngle", 2.5);
  ASSERT_EQ(table.turns.size(), 1u);
  EXPECT_EQ(table.turns[0], std::make_pair(2.5, 1.0));
  // Five steps of 0.25 make 1.25 s, short of the 1.3 s that turn and rest take together. The sixth
  // reaches 1.5 s and fires.
  for (int i = 0; i < 5; ++i) turn.Update(0.25);
  EXPECT_TRUE(out.fired.empty()) << "1.25 s is not yet 1 s and the 0.3 s rest";
  turn.Update(0.25);
  EXPECT_EQ(out.Ports(), std::vector<std::string>{"Done"});
  // The wait is used up by firing; further updates must not report again.
  for (int i = 0; i < 10; ++i) turn.Update(0.25);
  EXPECT_EQ(out.fired.size(), 1u);

  turn.Input("SetAngle", 2.5);
  // One second leaves the wait pending, with 0.3 s to go, so the end of the turn has something to
  // cancel.
  turn.Update(1);
  ai.OnTurnOver();
  for (int i = 0; i < 10; ++i) turn.Update(0.25);
  ai.OnTurnBegin();
  for (int i = 0; i < 10; ++i) turn.Update(0.25);
  EXPECT_EQ(out.fired.size(), 1u) << "a wait of an ended turn never reports";
}

// Done comes without any Update and carries the ball's number, not an angle or a wait. The cue
// itself still has a 0.3 s turn ahead of it, to within 0.1 of the ball's angle.
TEST_F(AiAiming, TheCueTurnsAtABallAndReportsItAtOnce) {
  ent_set_cue_to_ball turn(host.game, chance);
  test::NodeOutputs out;
  turn.Init(out);
  table.angle_to_ball[6] = 4.0;
  turn.Input("SetCueToBall", 6.0);
  ASSERT_EQ(out.Ports(), std::vector<std::string>{"Done"});
  EXPECT_EQ(out.fired[0].Number(), 6);
  ASSERT_EQ(table.turns.size(), 1u);
  EXPECT_LE(std::abs(table.turns[0].first - 4.0), 0.1);
  EXPECT_EQ(table.turns[0].second, 0.3);
}

TEST_F(AiAiming, TheBreakAimsExactlyAtTheEightInThreeBreaksOfTen) {
  ent_ai_breaking aim(host.game, chance);
  test::NodeOutputs out;
  aim.Init(out);
  table.angle_to_ball[8] = 1.5;
  // The two draws sit on either side of the limit: 0.29 aims exactly, while 0.3 itself already
  // gives a small error of at most 0.01.
  chance.draws = {0.29, 0.3};
  aim.Input("Start", true);
  aim.Input("Start", true);
  ASSERT_EQ(table.turns.size(), 2u);
  EXPECT_EQ(table.turns[0], std::make_pair(1.5, 0.3));
  EXPECT_NE(table.turns[1].first, 1.5);
  EXPECT_LE(std::abs(table.turns[1].first - 1.5), 0.01);
  EXPECT_TRUE(out.fired.empty()) << "the break aim reports nothing";
}

// This test needs a loaded room and a real ball entity, because the node is handed only the game
// and has to reach the cue ball through it.
TEST_F(AiAiming, TheStrokeHasTheCueBallDrawTheCueBackOncePerTurn) {
  ASSERT_TRUE(host.scene.Load("scene/levels/room1/room1.lv", {}));
  ASSERT_TRUE(host.scene.Start());
  // Set after the scene has started, so that the turn calls made on ai below are the ones the
  // stroke node follows.
  mgr().m_aiPlayer = &ai;  // in place of the scene's own
  platform::Entity* cue = host.scene.CreateObject("obj/ball", "cue");
  ASSERT_NE(cue, nullptr);
  host.scene.RegisterName("Player", *cue);
  auto* ball = dynamic_cast<BallEntity*>(cue->Script());
  ASSERT_NE(ball, nullptr);

  ent_ai_shoot shoot(host.game, chance);
  test::NodeOutputs out;
  shoot.Init(out);
  shoot.Input("Start", true);
  EXPECT_EQ(ball->m_robot_time, 1) << "the cue draws back for a second";
  // Clearing the time by hand makes a repeated stroke visible; otherwise a second 1 would look the
  // same as the first.
  ball->m_robot_time = 0;
  shoot.Input("Start", true);
  EXPECT_EQ(ball->m_robot_time, 0) << "no second stroke in the same turn";
  // A new turn for the same player lifts the one-stroke limit, which is why the next Start draws
  // the cue back again.
  ai.OnTurnBegin();
  shoot.Input("Start", true);
  EXPECT_EQ(ball->m_robot_time, 1) << "the AI keeps the table and strikes again";
  host.scene.Stop();
}

}  // namespace
}  // namespace game
