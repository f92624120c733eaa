// The cue-ball service on a scripted table: what it asks of the physics and what it reports.

#include "engine/table/cue_ball_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace engine::table {
namespace {

constexpr double kPi = std::numbers::pi;

// A table whose stroke plays a script of events and comes to rest when the script ends.
class ScriptedWorld final : public TableWorld {
 public:
  ScriptedWorld() {
    // Pockets are numbered from 1 in this order, so {49, 99} is pocket 4.
    shape_.pocket_aim = {{{-49, -99}, {-51, 0}, {-49, 99}, {49, 99}, {51, 0}, {49, -99}}};
    // Ball 1 stands straight up the z axis from the cue ball, which makes the angle between them a
    // quarter turn.
    balls_ = {{0, {0, -60}}, {1, {0, 20}}};
  }
  const TableShape& Shape() const override { return shape_; }
  BallLayout OnTable() const override { return balls_; }
  platform::Position PositionOf(int ball) const override {
    // A ball that is off the table reads as the origin, where at() alone would throw.
    const Flat at = balls_.count(ball) ? balls_.at(ball) : Flat{};
    return {at.x, 2.5, at.z};
  }
  // Accepts every spot, even one on top of another ball, so a test that ends on a free spot proves
  // that the service looked for it.
  bool PlaceAtRest(int ball, Flat where) override {
    balls_[ball] = where;
    ++placements;
    return true;
  }
  void Remove(int ball) override { balls_.erase(ball); }
  // Starts the clock again but not the place in the script, so a script plays once per world. No
  // ball moves by itself.
  bool Strike(const StrokeRequest& stroke) override {
    strokes.push_back(stroke);
    clock_ = 0;
    return true;
  }
  // Hands over in one call all events whose time has come, so contacts of the same instant reach
  // the service in the same frame.
  void Advance(double dt, std::vector<WorldEvent>& events) override {
    clock_ += dt;
    while (next_ < script.size() && script[next_].t <= clock_) events.push_back(script[next_++]);
  }
  // Both conditions must hold: the script is used up and the clock has reached rest_after. With
  // the defaults the table is at rest from the start.
  bool AtRest() const override { return next_ >= script.size() && clock_ >= rest_after; }
  double SpeedOfForce(double force) const override { return force / 100000; }
  void SetBody(int, const platform::BallBody&) override {}
  void SetBlockingSurface(int, const platform::BlockingSurface&) override {}
  void SetFloor(int, const platform::FloorSurface&) override {}

  std::vector<WorldEvent> script;
  double rest_after = 0;
  std::vector<StrokeRequest> strokes;
  int placements = 0;
  BallLayout balls_;

 private:
  TableShape shape_;
  std::size_t next_ = 0;
  double clock_ = 0;
};

// Turns each callback into one line of text, so a single comparison of the log checks what was
// reported, how often and in which order.
class RecordingEvents final : public platform::TableEvents {
 public:
  void OnStrike() override { log.push_back("strike"); }
  void OnCueBallHitBall(int ball, int order) override {
    log.push_back("hit " + std::to_string(ball) + " " + std::to_string(order));
  }
  void OnBallHitCushion(int ball) override { log.push_back("cushion " + std::to_string(ball)); }
  void OnBallInPocket(int ball, int pocket, bool fell) override {
    log.push_back((fell ? "fell " : "pocket ") + std::to_string(ball) + " " +
                  std::to_string(pocket));
  }
  void OnShotOver() override { log.push_back("over"); }
  void OnMoveBegin() override { log.push_back("move"); }
  void OnMoveDone() override { log.push_back("moved"); }
  void OnPocketChosen(int pocket) override { log.push_back("chose " + std::to_string(pocket)); }
  std::vector<std::string> log;
};

class CueBallServiceTest : public ::testing::Test {
 protected:
  ScriptedWorld world;
  RecordingEvents events;
  // Built from the two members above, so it must stay declared after them; members are constructed
  // in that order and destroyed in reverse.
  CueBallService service{world, events};
};

TEST_F(CueBallServiceTest, AStrokeLeavesAlongTheCueWithTheSpinAndAStrokeBadlyGivenIsRefused) {
  service.TurnCueTo(kPi / 2, 0);
  service.SetSpinPoint(0, 2);  // beyond the ball: held at the edge of the playable range
  service.SetPullBack(0.7);
  // Not a number, infinity and a negative force are refused before they reach the world, which is
  // why one stroke is recorded below.
  for (double bad : {std::nan(""), HUGE_VAL, -1.0}) EXPECT_FALSE(service.Strike(bad));
  ASSERT_TRUE(service.Strike(700000));
  ASSERT_EQ(world.strokes.size(), 1u);
  EXPECT_NEAR(world.strokes[0].direction.x, 0, 1e-12);
  // A quarter turn points along +z: x is the cosine of the cue angle and z its sine.
  EXPECT_NEAR(world.strokes[0].direction.z, 1, 1e-12);
  EXPECT_EQ(world.strokes[0].speed, 7);
  EXPECT_EQ(world.strokes[0].side, 0);
  // The spin point of 2 was cut to 0.6, the largest offset the stroke may carry.
  EXPECT_NEAR(world.strokes[0].top, 0.6, 1e-12);
  // The stroke lets the cue go, so the pull-back of 0.7 is gone.
  EXPECT_EQ(service.View().pull_back, 0);
  EXPECT_FALSE(service.Strike(1)) << "no second stroke while the balls run";
  EXPECT_EQ(events.log, std::vector<std::string>{"strike"});
}

TEST_F(CueBallServiceTest, TheTableIsReportedInOrderWithContactsOfOneInstantSharingTheirOrder) {
  using K = WorldEvent::Kind;
  // The contacts at 0.10 name the cue ball once first and once second, and both count as order 1.
  // Balls 3 and 4 touching is no cue-ball contact and gives no line, so ball 7 gets order 2. The
  // cue ball on the floor is told as fallen, with pocket 0.
  world.script = {{0.10, K::kBall, 0, 3},    {0.10, K::kBall, 5, 0}, {0.20, K::kBall, 3, 4},
                  {0.25, K::kCushion, 3, 0}, {0.30, K::kBall, 0, 7}, {0.40, K::kPocket, 7, 4},
                  {0.50, K::kFloor, 0, 0}};
  world.rest_after = 1;
  ASSERT_TRUE(service.Strike(100000));
  // 90 frames are 1.5 s, past the last event at 0.50 and the rest at 1, and the frames after the
  // rest must not report the end again.
  for (int frame = 0; frame < 90; ++frame) service.Update(1.0 / 60);
  const std::vector<std::string> expected = {"strike",  "hit 3 1",    "hit 5 1",  "cushion 3",
                                             "hit 7 2", "pocket 7 4", "fell 0 0", "over"};
  EXPECT_EQ(events.log, expected);
  EXPECT_FALSE(service.ShotRunning());
}

TEST_F(CueBallServiceTest, ATimedTurnEasesTheShortWayRoundAndEndsOnItsAngle) {
  service.TurnCueTo(0.1, 0);
  // The short way is 0.2 back through zero, not almost a full turn forward.
  service.TurnCueTo(2 * kPi - 0.1, 1);
  service.Update(0.5);
  // On the zero line the angle may read as a full turn, so sine and cosine are compared instead of
  // the number.
  EXPECT_NEAR(std::sin(service.CueAngle()), 0, 1e-9) << "half way, across the zero line";
  EXPECT_NEAR(std::cos(service.CueAngle()), 1, 1e-9);
  EXPECT_GT(service.CueAngle(), 0);
  // 1.1 s in all overruns the turn of 1 s, and the cue must stop on the target rather than pass
  // it.
  service.Update(0.6);
  EXPECT_NEAR(service.CueAngle(), 2 * kPi - 0.1, 1e-12);
  service.TurnAimFine(0.1, 0.5);
  // The fine turn adds the product of its arguments, 0.1 * 0.5 = 0.05.
  EXPECT_NEAR(service.CueAngle(), 2 * kPi - 0.05, 1e-12);
  EXPECT_GT(service.CueAngle(), 0);
}

TEST_F(CueBallServiceTest, TheCueTurnsOntoABallAndEveryAngleStaysAboveZero) {
  service.TurnCueToBall(1);
  EXPECT_NEAR(service.CueAngle(), kPi / 2, 1e-12);
  service.TurnCueTo(0, 0);
  // Zero is stored as a full turn, because the shot geometry uses angles of zero and below for "no
  // shot".
  EXPECT_NEAR(service.CueAngle(), 2 * kPi, 1e-12);
  service.AimTouchBegin(1, 100, 100);
  service.AimTouchMove(1, 150, 100);
  service.AimTouchEnd(1, 150, 100);
  EXPECT_GT(service.CueAngle(), 0);
  EXPECT_LT(service.CueAngle(), 2 * kPi);
}

TEST_F(CueBallServiceTest, TheBallInHandNeverLandsOnABallOrOffTheClothOrPastTheLineForTheBreak) {
  service.SetBallInHand(true, false);
  service.MoveInHandTo({0, 2.5, 21}, 0);  // onto ball 1
  const Flat onto = world.balls_.at(0);
  // Two balls touch at 5 between centres. The target is 1 from ball 1, so the service has to shift
  // it, and the bound of 7 keeps the shift short.
  EXPECT_GE(std::hypot(onto.x - 0, onto.z - 20), 5 - 1e-9);
  EXPECT_LT(std::hypot(onto.x - 0, onto.z - 20), 7);

  service.MoveInHandTo({80, 2.5, 150}, 0);
  // Each coordinate is held by itself at the limit for a ball's centre.
  EXPECT_EQ(world.balls_.at(0).x, 47.5);
  EXPECT_EQ(world.balls_.at(0).z, 97.5);

  service.SetBallInHand(true, true);
  // The second flag above adds the line for the break, so the wanted z of 0 is held at -50. The
  // move takes 1 s and starts from z 97.5.
  service.MoveInHandTo({10, 2.5, 0}, 1);
  service.Update(0.5);
  EXPECT_GT(service.GetPosition()[2], -50) << "still on its way";
  service.Update(0.6);
  EXPECT_EQ(world.balls_.at(0).z, -50);
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"move", "moved", "move", "moved", "move", "moved"}));
}

TEST_F(CueBallServiceTest, AResetCueBallTakesTheNearestFreeSpotWhenItsOwnIsTaken) {
  // This is exactly where ball 1 stands.
  service.SetResetPoint({0, 2.5, 20});
  service.ResetToStartSpot();
  const Flat at = world.balls_.at(0);
  EXPECT_GE(std::hypot(at.x, at.z - 20), 5 - 1e-9);
  EXPECT_LT(std::hypot(at.x, at.z - 20), 7);
}

TEST_F(CueBallServiceTest, APocketIsChosenByATouchNearItOnlyWhileTheChoiceIsOn) {
  // The choice is still off, so this touch must leave nothing in the log.
  service.TouchCloth({48, 97});
  service.SetPocketChoice(true);
  // About 21 from pocket 4 and too far to choose it; the next touch is about 2 away.
  service.TouchCloth({40, 80});
  service.TouchCloth({48, 97});
  EXPECT_EQ(events.log, std::vector<std::string>{"chose 4"});
}

TEST_F(CueBallServiceTest, AMarkedBallLeavesTheTableAtTheEndOfTheFrame) {
  TableBall& one = service.ObjectBall(1);
  // Each call must return the same object, since the mark set on it has to be found again by
  // Update.
  EXPECT_EQ(&one, &service.ObjectBall(1));
  one.MarkForRemoval();
  EXPECT_TRUE(service.IsOnTable(1));
  service.Update(1.0 / 60);
  EXPECT_FALSE(service.IsOnTable(1));
}

}  // namespace
}  // namespace engine::table
