#include "engine/render/break_scene.h"

#include <array>
#include <cmath>
#include <random>

#include "engine/physics/rack.h"
#include "engine/table/physics_world.h"
#include "engine/table/shot_geometry.h"

namespace engine::render {
namespace {

// The 8 in the middle, a solid and a stripe in the back corners.
constexpr std::array<int, 15> kRackOrder{1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 13, 6, 14, 15, 7};
constexpr double kRackGap = 0.002;  // table units, so that no two balls start touching
constexpr double kBreakSpeed = 9;   // metres a second
constexpr double kCueStartZ = -75;  // behind the break line
constexpr double kHeadSpotZ = -50;

// The angle from the cue ball to the nearest object ball that the cue ball meets first along it,
// or `otherwise` when none is free.
double NearestFreeBall(const physics::Simulation& simulation, double otherwise) {
  const physics::Vec3 cue = simulation.State(0).position;
  table::BallLayout layout;
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    if (!simulation.OnTable(ball)) continue;
    const physics::Vec3 p = simulation.State(ball).position;
    layout[ball] = {p.x, p.z};
  }
  const table::TableShape shape = table::ShapeOf(simulation.Table());
  double best = otherwise, nearest = 1e9;
  for (const auto& [ball, at] : layout) {
    if (ball == 0) continue;
    const double dx = at.x - cue.x, dz = at.z - cue.z;
    const double angle = std::atan2(dz, dx), distance = std::hypot(dx, dz);
    if (distance < nearest && table::Aim(shape, layout, angle).ball == ball) {
      nearest = distance;
      best = angle;
    }
  }
  return best;
}

}  // namespace

BreakScene::BreakScene(std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> jitter(-1, 1);
  const auto spots = physics::TriangleRack(physics::kRackApexZ, kRackGap);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    simulation_.Place(kRackOrder[i], spots[i].x, spots[i].z);
  }
  const double x = 6 * jitter(random);
  simulation_.Place(0, x, kCueStartZ);
  cue_start_ = {static_cast<float>(x), static_cast<float>(physics::kBallRadius),
                static_cast<float>(kCueStartZ)};
  // Aimed at the apex ball, a hair off full so that no two breaks are alike.
  cue_angle_ = std::atan2(physics::kRackApexZ - kCueStartZ, -x) + 0.002 * jitter(random);
  speed_ = kBreakSpeed * physics::kMetre;
}

void BreakScene::PlayBreak(double seconds, double frame) {
  if (!struck_) {
    physics::Stroke stroke;
    stroke.direction = {std::cos(cue_angle_), 0, std::sin(cue_angle_)};
    stroke.speed = speed_;
    stroke.top = 0.1;
    struck_ = simulation_.Strike(stroke) == physics::StrokeError::kNone;
  }
  for (double t = 0; t + frame / 2 < seconds; t += frame) Step(frame);
}

void BreakScene::RestAfter(double seconds) {
  PlayBreak(seconds);
  physics::Simulation rest(simulation_.Table());
  for (int ball = 1; ball < physics::kBallCount; ++ball) {
    if (!simulation_.OnTable(ball)) continue;
    const physics::Vec3 p = simulation_.State(ball).position;
    if (p.y < 0) continue;  // on its way down a pocket
    rest.Place(ball, p.x, p.z);
  }
  const physics::Vec3 cue = simulation_.State(0).position;
  const bool cue_up = simulation_.OnTable(0) && cue.y >= 0;
  if (!cue_up || rest.Place(0, cue.x, cue.z) != physics::PlaceError::kNone) {
    rest.Place(0, 0, kHeadSpotZ);
  }
  simulation_ = rest;
  const physics::Vec3 at = simulation_.State(0).position;
  cue_start_ = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)};
  cue_angle_ = NearestFreeBall(simulation_, cue_angle_);
  struck_ = false;
}

void BreakScene::Step(double frame) {
  simulation_.Advance(frame);
  spin_.Advance(simulation_, frame);
}

FrameScene BreakScene::Scene() const {
  FrameScene scene = SceneOf(simulation_, spin_);
  if (struck_) return scene;
  scene.cue.cue_shown = true;
  scene.cue.cue_angle = cue_angle_;
  scene.cue.pull_back = 0.35;
  scene.cue.aim_line = true;
  table::BallLayout layout;
  for (int ball = 0; ball < physics::kBallCount; ++ball) {
    if (!simulation_.OnTable(ball)) continue;
    const physics::Vec3 p = simulation_.State(ball).position;
    layout[ball] = {p.x, p.z};
  }
  scene.aim = table::Aim(table::ShapeOf(simulation_.Table()), layout, cue_angle_);
  return scene;
}

}  // namespace engine::render
