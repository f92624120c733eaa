// The table's shape and its pockets: mouths of the sizes the rules ask, the numbering the game
// uses, and pockets that take a true ball and turn a ball on the jaw away.

#include "engine/physics/table_geometry.h"

#include <gtest/gtest.h>

#include "engine/physics/simulation.h"

namespace engine::physics {
namespace {

const TableGeometry& Table() {
  return StandardTable();
}

// Where the balls of a shot dropped: pocket by ball, 0 for none.
std::array<int, kBallCount> Dropped(const Simulation& sim) {
  std::array<int, kBallCount> pocket{};
  for (const Event& e : sim.Events()) {
    if (e.kind == Event::Kind::kPocket) pocket[static_cast<std::size_t>(e.a)] = e.b;
  }
  return pocket;
}

Vec3 MouthCentre(const Pocket& p) {
  return (p.mouth_a + p.mouth_b) * 0.5;
}

TEST(PhysicsTable, PocketsAreNumberedAroundTheTableWithTwoAndFiveAtTheSides) {
  struct Expect {
    int number;
    double x, z;
    bool side;
  };
  for (const Expect& e :
       {Expect{1, -50, -100, false}, Expect{2, -50, 0, true}, Expect{3, -50, 100, false},
        Expect{4, 50, 100, false}, Expect{5, 50, 0, true}, Expect{6, 50, -100, false}}) {
    const Pocket& p = Table().pockets[static_cast<std::size_t>(e.number - 1)];
    EXPECT_EQ(p.number, e.number);
    EXPECT_EQ(p.side, e.side);
    // The hole lies beyond the mouth, toward the pocket's corner or side.
    EXPECT_GT(p.hole.x * e.x, 0) << e.number;
    if (e.z != 0) {
      EXPECT_GT(p.hole.z * e.z, 0) << e.number;
    }
    EXPECT_LT(Length(Flat(MouthCentre(p) - Vec3{e.x, 0, e.z})), 6) << e.number;
    EXPECT_GE(p.MouthWidth(), e.side ? 11.3 : 10.2) << e.number;
  }
}

TEST(PhysicsTable, TheCushionNoseSitsAboveTheBallsCentre) {
  EXPECT_DOUBLE_EQ(Table().nose_height, 0.64 * 2 * kBallRadius);
  EXPECT_NEAR(Table().ContactReach(), 2.4, 1e-12);  // sqrt(2.5^2 - 0.7^2)
  EXPECT_NEAR(Table().ContactLimitX(), 47.6, 1e-12);
  EXPECT_EQ(Table().break_line_z, -50);
  EXPECT_EQ(Table().rack_apex_z, 50);
  for (const Cushion& c : Table().cushions) {
    EXPECT_NEAR(Length(c.normal), 1, 1e-12);
    EXPECT_NEAR(Dot(c.normal, c.b - c.a), 0, 1e-9);  // the normal stands square to the nose
    EXPECT_GE(c.rail, 1);
    EXPECT_LE(c.rail, 4);
  }
}

TEST(PhysicsTable, OnlyClearSpotsOnTheClothCanHoldABall) {
  const double limit = Table().ContactLimitX();
  EXPECT_TRUE(Table().IsOnCloth({0, kBallRadius, 0}));
  EXPECT_TRUE(Table().IsOnCloth({-limit, kBallRadius, 50}));          // frozen to the rail
  EXPECT_FALSE(Table().IsOnCloth({-limit - 0.01, kBallRadius, 50}));  // into the cushion
  EXPECT_FALSE(Table().IsOnCloth({60, kBallRadius, 0}));
  EXPECT_FALSE(Table().IsOnCloth({-48.5, kBallRadius, -98.5}));  // over pocket 1's hole
}

TEST(PhysicsTable, EveryPocketTakesABallSentDownItsAxis) {
  for (const Pocket& p : Table().pockets) {
    const Vec3 axis = Unit(Flat(p.hole - MouthCentre(p)));
    for (double mps : {0.5, 3.0, 8.0}) {
      Simulation sim;
      const Vec3 start = MouthCentre(p) - axis * 30;
      ASSERT_EQ(sim.Place(0, start.x, start.z), PlaceError::kNone);
      sim.Strike({axis, mps * kMetre, 0, 0.4});
      sim.Advance(30);
      EXPECT_EQ(Dropped(sim)[0], p.number) << "pocket " << p.number << " at " << mps << " m/s";
      EXPECT_FALSE(sim.OnTable(0));
    }
  }
}

TEST(PhysicsTable, ABallRunningDownTheRailDropsInTheCorner) {
  for (double mps : {0.7, 2.0, 6.0}) {
    Simulation sim;
    sim.Place(0, -Table().ContactLimitX(), 60);
    sim.Strike({{0, 0, 1}, mps * kMetre, 0, 0.4});
    sim.Advance(30);
    EXPECT_EQ(Dropped(sim)[0], 3) << mps << " m/s";
  }
}

TEST(PhysicsTable, ABallOnTheJawRattlesBetweenTheJawsAndStaysOut) {
  // Aimed a little too far toward pocket 3's long-rail jaw.
  const Pocket& p = Table().pockets[2];
  const Vec3 axis = Unit(Flat(p.hole - MouthCentre(p)));
  const Vec3 across{-axis.z, 0, axis.x};
  for (double mps : {3.0, 6.0}) {
    Simulation sim;
    const Vec3 start = MouthCentre(p) - axis * 30 + across * 3.2;
    sim.Place(0, start.x, start.z);
    sim.Strike({axis, mps * kMetre, 0, 0.4});
    sim.Advance(30);
    EXPECT_EQ(Dropped(sim)[0], 0) << mps << " m/s";
    ASSERT_GE(sim.Events().size(), 2u);
    EXPECT_EQ(sim.Events()[0].b, 1) << "first the jaw of the long rail";
    EXPECT_EQ(sim.Events()[1].b, 4) << "then the jaw across the mouth";
  }
}

}  // namespace
}  // namespace engine::physics
