// The computer opponent's pots, struck on the real table: the direct pots that the geometry finds
// with a cut under 45 degrees must drop when struck at the opponent's force.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "engine/physics/stroke.h"
#include "engine/system/random_source.h"
#include "engine/table/cue_ball_service.h"
#include "engine/table/physics_world.h"

namespace engine::table {
namespace {

constexpr double kMaxForce = 1548980;     // the opponent's stroke at force rate 1
constexpr double kCueForceCap = 1300000;  // a middling cue's force
constexpr double kCutLimit = 45 * std::numbers::pi / 180;

// The opponent's force for a shot: longer shots harder, side pockets softer.
double OpponentForce(const platform::hit_solution& shot) {
  const double d = (shot.dist1 + shot.dist2) / 2;
  double rate = 0.2 + (0.9 - 0.2) * (d - 5) / (70 - 5);
  if (shot.pocket == 2 || shot.pocket == 5) rate /= 3;
  return std::clamp((rate + 0.1) * kMaxForce, 0.0, kCueForceCap);
}

struct Outcome {
  int tried = 0;
  int dropped = 0;
};

// Remembers where each ball dropped.
class Pockets final : public platform::TableEvents {
 public:
  void OnStrike() override {}
  void OnCueBallHitBall(int, int) override {}
  void OnBallHitCushion(int) override {}
  void OnBallInPocket(int ball, int pocket, bool) override {
    if (!dropped.count(ball)) dropped[ball] = pocket;
  }
  void OnShotOver() override {}
  std::map<int, int> dropped;
};

Outcome StrikeRandomPots(int layouts, std::uint64_t seed) {
  RandomSource random(seed);
  Outcome outcome;
  for (int n = 0; n < layouts; ++n) {
    PhysicsWorld world;
    Pockets pockets;
    CueBallService service(world, pockets);
    const TableShape& shape = world.Shape();
    auto spot = [&] {
      return Flat{random.Range(shape.min_x + 1, shape.max_x - 1),
                  random.Range(shape.min_z + 1, shape.max_z - 1)};
    };
    if (!world.PlaceAtRest(0, spot())) continue;
    for (int ball = 1; ball <= 4; ++ball) world.PlaceAtRest(ball, spot());
    if (!world.OnTable().count(1)) continue;

    platform::hit_solution shot;
    shot.ball = shot.ballToPocket = 1;
    shot.pocket = 1 + static_cast<int>(random.Uniform() * 6);
    service.DirectPot(shot);
    if (shot.cueAngle <= 0 || shot.angle >= kCutLimit) continue;

    ++outcome.tried;
    double top = 0;
    if (const auto advice = service.AdviseSpin(shot.cueAngle, 1, 0, OpponentForce(shot))) {
      top = TopOf(*advice);
    }
    service.SetSpinPoint(0, top);
    service.TurnCueTo(shot.cueAngle, 0);
    if (!service.Strike(OpponentForce(shot))) continue;
    for (int frame = 0; frame < 60 * 60 && service.ShotRunning(); ++frame) service.Update(1.0 / 60);
    if (pockets.dropped.count(1) && pockets.dropped.at(1) == shot.pocket) ++outcome.dropped;
  }
  return outcome;
}

TEST(PotRate, NineInTenOfTheOpponentsDirectPotsDrop) {
  const Outcome outcome = StrikeRandomPots(1500, 20261229);
  ASSERT_GT(outcome.tried, 150);
  const double rate = static_cast<double>(outcome.dropped) / outcome.tried;
  EXPECT_GE(rate, 0.9) << outcome.dropped << " of " << outcome.tried;
  std::printf("pot rate: %d of %d (%.1f %%)\n", outcome.dropped, outcome.tried, 100 * rate);
}

}  // namespace
}  // namespace engine::table
