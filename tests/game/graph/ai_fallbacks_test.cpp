// The computer opponent's fallbacks: a random own ball, and the sweeps that look for a window in
// which that ball is the first one hit, directly or off a cushion.

#include "game/graph/entities/ai_fallbacks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "support/fake_ai_table.h"

namespace game {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFrame = 1.0 / 60;

class AiFallbacks : public test::AiTurn {
 protected:
  // Frames of the sweep, the cue turning after the node's update as the host runs them, until
  // the node fires or ten seconds have passed.
  void Sweep(CueSweep& node, test::NodeOutputs& outputs) {
    // Counting from the events already present lets a test run several sweeps into one list: the
    // loop ends at the first new event. The limit of ten seconds ends it when the node never
    // fires.
    const std::size_t before = outputs.fired.size();
    for (double t = 0; t < 10 && outputs.fired.size() == before; t += kFrame) {
      node.Update(kFrame);
      table.Step(kFrame);
    }
  }
  // The first hit is ball `ball` while the table's cue angle lies in [from, to].
  void Window(int ball, double from, double to, bool bank = false) {
    // The values are captured by copy, since the function is called long after Window has
    // returned. The bank flag must match too, so a window for direct hits is not seen by a sweep
    // off a cushion and the reverse.
    table.first_hit = [=](int b, double a, bool banked) {
      return b == ball && banked == bank && a >= from && a <= to ? 1.0 : 0.0;
    };
  }

  // The sweeps draw their borders and final angle at random, so the tests repeat them or check
  // ranges, and the fixed seed keeps the results the same between runs.
  engine::RandomSource seeded{21};
  test::NodeOutputs out;
};

// With no side chosen, the balls to draw from are 1 to 15 without the potted 2 and the 8, which
// leaves 13. Thirteen draws that form a set of thirteen numbers show that none was repeated.
TEST_F(AiFallbacks, OwnBallsAreDrawnOnceEachUntilTheNextReset) {
  ent_ai_choose_random_ball choose(host.game, seeded);
  choose.Init(out);
  Pot(2);
  choose.Input("Reset", true);
  std::set<int> drawn;
  for (int i = 0; i < 13; ++i) choose.Input("Choose", true);
  for (const test::Fired& f : out.fired) drawn.insert(static_cast<int>(f.Number()));
  EXPECT_EQ(drawn, (std::set<int>{1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}));
  choose.Input("Choose", true);
  choose.Input("Choose", true);
  EXPECT_EQ(out.fired.size(), 15u);
  EXPECT_EQ(out.fired[13].port, "Fail");
  EXPECT_EQ(out.fired[14].port, "Fail");

  // Once only the eight is left to play, a reset offers just that ball, and the draw after it
  // fails.
  SetSide(SIDE_EIGHT);
  choose.Input("Reset", true);
  choose.Input("Choose", true);
  choose.Input("Choose", true);
  EXPECT_EQ(out.fired[15].port, "OutBallNum");
  EXPECT_EQ(out.fired[15].Number(), 8);
  EXPECT_EQ(out.fired[16].port, "Fail");
}

// Each border lies between atan(3/40), about 0.075, and atan(6/40), about 0.149, from the starting
// angle. The window reaches only 0.03 to either side, so whatever borders are drawn, the sweep
// passes over all of it and the angle it reports must lie inside.
TEST_F(AiFallbacks, ADirectSweepStrikesInsideTheWindowItSaw) {
  table.distance[3] = 40;
  for (int run = 0; run < 20; ++run) {
    ent_scan_direct scan(host.game, seeded);
    scan.Init(out);
    out.fired.clear();
    table.cue_angle = 1.0;
    Window(3, 0.97, 1.03);
    scan.Input("Reset", true);
    scan.Input("SetBall", 3.0);
    scan.Input("BeginScan", true);
    const double lo = std::atan(3.0 / 40), hi = std::atan(6.0 / 40);
    EXPECT_GE(1.0 - scan.m_angleLeft, lo);
    EXPECT_LE(1.0 - scan.m_angleLeft, hi);
    EXPECT_GE(scan.m_angleRight - 1.0, lo);
    EXPECT_LE(scan.m_angleRight - 1.0, hi);
    Sweep(scan, out);
    ASSERT_EQ(out.Ports(), std::vector<std::string>{"OutAngle"});
    EXPECT_GE(out.fired[0].Number(), 0.97);
    EXPECT_LE(out.fired[0].Number(), 1.03);
  }
}

// The window runs to 9, far beyond the right border, which is at most about 1.149. The sweep never
// sees it close and has to take the border as its end.
TEST_F(AiFallbacks, AWindowStillOpenAtTheEndClosesAtTheLastSample) {
  ent_scan_direct scan(host.game, seeded);
  scan.Init(out);
  table.distance[3] = 40;
  table.cue_angle = 1.0;
  Window(3, 1.02, 9);
  scan.Input("SetBall", 3.0);
  scan.Input("BeginScan", true);
  Sweep(scan, out);
  ASSERT_EQ(out.Ports(), std::vector<std::string>{"OutAngle"});
  EXPECT_GE(out.fired[0].Number(), *scan.m_beginAngle);
  EXPECT_NEAR(*scan.m_endAngle, scan.m_angleRight, 1e-9);
  EXPECT_GE(*scan.m_beginAngle, 1.02);
}

// The window opens just below a full turn, near 6.243, and closes near 0.04, so its end is smaller
// than its beginning. Adding a full turn to the end makes it 6.323. Drawing between the raw
// numbers would give angles all around the table. The reported angle may therefore exceed a full
// turn.
TEST_F(AiFallbacks, AWindowAcrossTheWrapOfTheCueAngleIsWidenedByAFullTurn) {
  for (int run = 0; run < 20; ++run) {
    ent_scan_direct scan(host.game, seeded);
    scan.Init(out);
    out.fired.clear();
    table.distance[3] = 40;
    table.cue_angle = kTwoPi - 0.005;
    table.first_hit = [](int, double a, bool) { return a > kTwoPi - 0.04 || a < 0.04 ? 1 : 0; };
    scan.Input("SetBall", 3.0);
    scan.Input("BeginScan", true);
    Sweep(scan, out);
    ASSERT_EQ(out.Ports(), std::vector<std::string>{"OutAngle"});
    const double a = out.fired[0].Number();
    EXPECT_GT(a, kTwoPi - 0.04);
    EXPECT_LT(a, kTwoPi + 0.04) << "drawn across the wrap, not around the table";
  }
}

// Each sweep takes one from the allowance that Reset restored, and Failed carries what remains.
// The node goes on counting below zero and does not refuse, so it is up to the receiver of the
// number to stop.
TEST_F(AiFallbacks, DirectSweepsWithoutAWindowReportTheSweepsLeft) {
  ent_scan_direct scan(host.game, seeded);
  scan.Init(out);
  scan.Input("Reset", true);
  scan.Input("SetBall", 5.0);
  for (int i = 0; i < 5; ++i) {
    scan.Input("BeginScan", true);
    Sweep(scan, out);
  }
  ASSERT_EQ(out.fired.size(), 5u);
  std::vector<double> left;
  for (const test::Fired& f : out.fired) {
    EXPECT_EQ(f.port, "Failed");
    left.push_back(f.Number());
  }
  EXPECT_EQ(left, (std::vector<double>{3, 2, 1, 0, -1})) << "a sweep past the allowance runs too";
}

TEST_F(AiFallbacks, ASweepStopsWithTheAiTurnAndIsNotTakenUpInTheNext) {
  ent_scan_direct scan(host.game, seeded);
  scan.Init(out);
  table.distance[3] = 40;
  // The window covers the whole sweep, so a sweep that was resumed would be sure to report an
  // angle. That makes the empty list at the end meaningful.
  Window(3, 0, 9);
  scan.Input("SetBall", 3.0);
  scan.Input("BeginScan", true);
  // Half a second of frames, enough to have the sweep under way but not finished when the turn
  // ends.
  for (int i = 0; i < 30; ++i) scan.Update(kFrame);
  const double timer = scan.m_timer;
  ai.OnTurnOver();
  for (int i = 0; i < 600; ++i) scan.Update(kFrame);
  EXPECT_EQ(scan.m_timer, timer) << "the clock stands still outside the AI's turn";
  ai.OnTurnBegin();
  for (int i = 0; i < 600; ++i) scan.Update(kFrame);
  EXPECT_TRUE(out.fired.empty());
}

// Reset draws the first cushion, and each sweep without a window moves to one not tried yet. Four
// sweeps therefore give three changes and then Failed with -1.
TEST_F(AiFallbacks, BankSweepsTryEachCushionOnceThenFail) {
  ent_scan_bounce scan(host.game, seeded);
  scan.Init(out);
  scan.Input("Reset", true);
  table.turns.clear();
  scan.Input("SetCueToBall", 4.0);
  EXPECT_TRUE(table.turns.empty()) << "the cue stays where it points";
  std::vector<int> edges{scan.m_edge};
  for (int i = 0; i < 4; ++i) {
    scan.Input("BeginScan", true);
    Sweep(scan, out);
    if (out.fired.back().port == "ChangeEdge") {
      edges.push_back(scan.m_edge);
      // The table answers with 60 plus the cushion's number, so m_dist shows which cushion was
      // asked about. It already belongs to the new one when ChangeEdge fires.
      EXPECT_EQ(scan.m_dist, 60 + scan.m_edge) << "the next cushion is drawn before the change";
    }
  }
  EXPECT_EQ(out.Ports(),
            (std::vector<std::string>{"ChangeEdge", "ChangeEdge", "ChangeEdge", "Failed"}));
  EXPECT_EQ(out.fired.back().Number(), -1);
  // Four entries that fill the set 1 to 4 mean that no cushion came up twice.
  EXPECT_EQ(std::set<int>(edges.begin(), edges.end()), (std::set<int>{1, 2, 3, 4}));
  for (const auto& [ball, cushion] : table.cushions_asked) EXPECT_EQ(ball, 4);
}

TEST_F(AiFallbacks, ABankSweepLooksForTheFirstHitOffACushion) {
  ent_scan_bounce scan(host.game, seeded);
  scan.Init(out);
  table.cue_angle = 2.0;
  Window(6, 1.9, 2.1, true);
  scan.Input("Reset", true);
  scan.Input("SetCueToBall", 6.0);
  scan.Input("BeginScan", true);
  Sweep(scan, out);
  ASSERT_EQ(out.Ports(), std::vector<std::string>{"OutAngle"});
  EXPECT_GE(out.fired[0].Number(), 1.9);
  EXPECT_LE(out.fired[0].Number(), 2.1);

  // The same window is swept again by the direct node. It must fail there, since the table reports
  // this ball as first hit only for banked shots.
  ent_scan_direct direct(host.game, seeded);
  test::NodeOutputs direct_out;
  direct.Init(direct_out);
  table.cue_angle = 2.0;
  direct.Input("SetBall", 6.0);
  direct.Input("BeginScan", true);
  Sweep(direct, direct_out);
  EXPECT_EQ(direct_out.Ports(), std::vector<std::string>{"Failed"}) << "no direct first hit";
}

}  // namespace
}  // namespace game
