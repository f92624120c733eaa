#include "engine/table/cue_ball_service.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::table {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kDragRadiansPerUnit = 0.004;  // a drag across the screen turns about a quarter
constexpr double kFineRadians = 1;             // the fine wheel turns factor x change radians
constexpr double kMaxHitOffset = 0.6;          // ball radii; further out the cue would slip
constexpr double kSpotSearchStep = 1.0;        // table units between respot candidates
// Screen units round a touch that a fingertip covers: a pocket or the ball in hand this near the
// touch on the screen is under the finger, however small the view shows it.
constexpr double kFingerReach = 32;
// The guide follows the stroke the power bar would strike now: the pull drawn so far, or a
// middling pull before one is drawn, at the full force of the cue in the player's hands. The
// table learns a cue's full force from its strokes drawn back part of the way, which strike with
// that share of it; until then it takes the force of the starter cue, the one most hands hold.
constexpr double kStarterFullForce = 913077;
constexpr double kGuideRestPull = 0.35;
// Strokes drawn back less than this, or all the way, teach nothing: a peer's replay and the
// computer opponent strike at a full draw whatever their force.
constexpr double kLeastTeachingPull = 0.01;

// An angle in (0, 2 pi].
double Normalized(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle <= 0) angle += kTwoPi;
  return angle;
}

// The signed shortest turn from one angle to another, in (-pi, pi].
double ShortestTurn(double from, double to) {
  double by = std::fmod(to - from, kTwoPi);
  if (by > kPi) by -= kTwoPi;
  if (by <= -kPi) by += kTwoPi;
  return by;
}

// Eases in and out over the unit interval.
double Ease(double t) {
  return t * t * (3 - 2 * t);
}

Flat FlatOf(const platform::Position& p) {
  return {p[0], p[2]};
}

}  // namespace

CueBallService::CueBallService(TableWorld& world, platform::TableEvents& events)
    : world_(world), events_(events) {}

void CueBallService::Update(double dt) {
  AdvanceTurn(dt);
  AdvanceMove(dt);
  AdvanceShot(dt);
  for (auto& [number, ball] : object_balls_) ball->RemoveIfMarked();
}

TableBall& CueBallService::ObjectBall(int number) {
  auto& ball = object_balls_[number];
  if (!ball) ball = std::make_unique<TableBall>(world_, number);
  return *ball;
}

void CueBallService::LoadCueModel(std::string_view file) {
  view_.cue_model = std::string(file);
  view_.cue_look = looks_ ? looks_->Get(file) : CueLook{};
}

void CueBallService::Clear() {
  for (const auto& [number, where] : world_.OnTable()) world_.Remove(number);
  for (auto& [number, ball] : object_balls_) ball->Reset();
  registry_.clear();
  view_ = CueView{};
  state_ = platform::BallState::kOnTable;
  turn_.reset();
  move_.reset();
  last_touch_.reset();
  drag_.reset();
  shot_running_ = false;
  replay_force_.reset();
  contact_order_ = 0;
  last_contact_time_ = -1;
  frame_events_.clear();
}

void CueBallService::AdvanceTurn(double dt) {
  if (!turn_) return;
  turn_->elapsed += dt;
  const double t = turn_->seconds > 0 ? std::min(turn_->elapsed / turn_->seconds, 1.0) : 1.0;
  view_.cue_angle = Normalized(turn_->from + turn_->by * Ease(t));
  if (t >= 1) turn_.reset();
}

void CueBallService::AdvanceMove(double dt) {
  if (!move_) return;
  move_->elapsed += dt;
  if (move_->seconds > 0 && move_->elapsed < move_->seconds) return;
  world_.PlaceAtRest(0, move_->to);
  move_.reset();
  events_.OnMoveDone();
}

void CueBallService::AdvanceShot(double dt) {
  if (!shot_running_) return;
  frame_events_.clear();
  world_.Advance(dt, frame_events_);
  for (const WorldEvent& e : frame_events_) {
    switch (e.kind) {
      case WorldEvent::Kind::kBall:
        events_.OnBallsTouched(e.a, e.b);
        if (e.a == 0 || e.b == 0) {
          if (e.t != last_contact_time_) {
            ++contact_order_;
            last_contact_time_ = e.t;
          }
          events_.OnCueBallHitBall(e.a == 0 ? e.b : e.a, contact_order_);
        }
        break;
      case WorldEvent::Kind::kCushion:
        events_.OnBallHitCushion(e.a);
        break;
      case WorldEvent::Kind::kPocket:
        events_.OnBallInPocket(e.a, e.b, false);
        break;
      case WorldEvent::Kind::kFloor:
        events_.OnBallInPocket(e.a, 0, true);
        break;
    }
  }
  if (world_.AtRest()) {
    shot_running_ = false;
    events_.OnShotOver();
  }
}

void CueBallService::TouchCloth(Flat point) {
  if (!view_.pocket_choice) return;
  if (const int pocket = PocketTouched(point, std::nullopt)) events_.OnPocketChosen(pocket);
}

std::optional<Flat> CueBallService::TouchedPoint(ScreenPoint screen) const {
  if (view_of_table_ == nullptr) return std::nullopt;
  return view_of_table_->TableAt(screen[0], screen[1], world_.Shape().radius);
}

bool CueBallService::Reaches(Flat touched, const std::optional<ScreenPoint>& screen, Flat point,
                             double radius) const {
  if (std::hypot(point.x - touched.x, point.z - touched.z) <= radius) return true;
  if (!screen || view_of_table_ == nullptr) return false;
  const auto at = view_of_table_->ScreenAt(point, world_.Shape().radius);
  return at && std::hypot((*at)[0] - (*screen)[0], (*at)[1] - (*screen)[1]) <= kFingerReach;
}

int CueBallService::PocketTouched(Flat touched, const std::optional<ScreenPoint>& screen) const {
  const TableShape& shape = world_.Shape();
  int nearest = 0;
  double best = 0;
  for (int pocket = 1; pocket <= 6; ++pocket) {
    const Flat aim = shape.pocket_aim[static_cast<std::size_t>(pocket - 1)];
    if (!Reaches(touched, screen, aim, view_.pocket_touch_radius)) continue;
    const double d = std::hypot(aim.x - touched.x, aim.z - touched.z);
    if (nearest == 0 || d < best) {
      best = d;
      nearest = pocket;
    }
  }
  return nearest;
}

platform::Position CueBallService::GetPosition() const {
  if (move_) {
    const double t = move_->seconds > 0 ? std::min(move_->elapsed / move_->seconds, 1.0) : 1.0;
    const double e = Ease(t);
    const platform::Position rest = world_.PositionOf(0);
    return {move_->from.x + (move_->to.x - move_->from.x) * e, rest[1],
            move_->from.z + (move_->to.z - move_->from.z) * e};
  }
  return world_.PositionOf(0);
}

void CueBallService::SetPosition(const platform::Position& position) {
  world_.PlaceAtRest(0, FlatOf(position));
}

AimLines CueBallService::CurrentAim() const {
  AimLines lines = Aim(world_.Shape(), world_.OnTable(), view_.cue_angle);
  if (shot_running_ || move_) return lines;
  const auto trace = [this](double pull) {
    return world_.TraceFirstContact({DirectionOf(view_.cue_angle),
                                     world_.SpeedOfForce(GuideFullForce() * pull), view_.spin_x,
                                     view_.spin_y});
  };
  // A pull too soft to reach anything shows where a middling one would go.
  std::optional<FirstContact> met;
  if (view_.pull_back > 0) met = trace(view_.pull_back);
  if (!met) met = trace(kGuideRestPull);
  if (!met) return lines;
  lines.cue_end = met->cue_at;
  lines.ball = met->ball;
  lines.object_heading = met->object_heading;
  lines.cue_heading = met->cue_heading;
  return lines;
}

double CueBallService::GuideFullForce() const {
  const auto learned = full_force_.find(view_.cue_model);
  return learned != full_force_.end() ? learned->second : kStarterFullForce;
}

double CueBallService::AngleToBall(int ball) const {
  const BallLayout balls = world_.OnTable();
  if (!balls.count(0) || !balls.count(ball) || ball == 0) return view_.cue_angle;
  const Flat cue = balls.at(0), target = balls.at(ball);
  return AngleOf({target.x - cue.x, target.z - cue.z});
}

void CueBallService::TurnCueTo(double angle, double seconds) {
  if (!std::isfinite(angle) || !std::isfinite(seconds)) return;
  if (seconds <= 0) {
    // Exactly the angle asked for: a stroke played again must leave in the same direction.
    turn_.reset();
    view_.cue_angle = Normalized(angle);
    return;
  }
  turn_ = Turn{view_.cue_angle, ShortestTurn(view_.cue_angle, Normalized(angle)), seconds, 0};
}

void CueBallService::TurnCueToBall(int ball) {
  turn_.reset();
  view_.cue_angle = AngleToBall(ball);
}

void CueBallService::TurnAimFine(double factor, double change) {
  if (!std::isfinite(factor) || !std::isfinite(change) || shot_running_) return;
  turn_.reset();
  view_.cue_angle = Normalized(view_.cue_angle + factor * change * kFineRadians);
}

// A touch picks a pocket when one must be called, else takes up the ball in hand, else aims.
void CueBallService::AimTouchBegin(int, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  last_touch_.reset();
  if (drag_) PutDownInHand();
  if (const auto touched = TouchedPoint({x, y})) {
    if (view_.pocket_choice) {
      if (const int pocket = PocketTouched(*touched, ScreenPoint{x, y})) {
        events_.OnPocketChosen(pocket);
        return;
      }
    }
    if (GripInHand(*touched, {x, y})) return;
  }
  last_touch_ = Flat{x, y};
}

void CueBallService::AimTouchMove(int, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (drag_) {
    if (const auto touched = TouchedPoint({x, y}))
      CarryInHandTo({touched->x + drag_->grip.x, touched->z + drag_->grip.z});
    return;
  }
  if (!last_touch_) return;
  // The finger is followed while the balls roll too, so that the cue turns only by what the
  // finger moves once they stop, not by the whole way it went meanwhile.
  if (!shot_running_) {
    turn_.reset();
    view_.cue_angle = Normalized(view_.cue_angle - (x - last_touch_->x) * kDragRadiansPerUnit);
  }
  last_touch_ = Flat{x, y};
}

// The ball in hand stays where the last move left it: a touch cut short ends at no real point.
void CueBallService::AimTouchEnd(int, double, double) {
  last_touch_.reset();
  PutDownInHand();
}

bool CueBallService::GripInHand(Flat touched, ScreenPoint screen) {
  if (!view_.in_hand || shot_running_ || move_ || !IsOnTable(0)) return false;
  const Flat ball = FlatOf(world_.PositionOf(0));
  if (!Reaches(touched, screen, ball, world_.Shape().radius)) return false;
  drag_ = Drag{{ball.x - touched.x, ball.z - touched.z}};
  events_.OnMoveBegin();
  return true;
}

// Every spot the ball is carried to is legal, so wherever the carry ends the ball may stay.
void CueBallService::CarryInHandTo(Flat wanted) {
  if (const auto spot = LegalSpot(wanted)) world_.PlaceAtRest(0, *spot);
}

void CueBallService::PutDownInHand() {
  if (!drag_) return;
  drag_.reset();
  events_.OnMoveDone();
}

void CueBallService::SetPullBack(double distance) {
  if (std::isfinite(distance)) view_.pull_back = std::clamp(distance, 0.0, 1.0);
}

void CueBallService::SetSpinPoint(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const double length = std::hypot(x, y);
  const double scale = length > kMaxHitOffset ? kMaxHitOffset / length : 1;
  view_.spin_x = x * scale;
  view_.spin_y = y * scale;
}

bool CueBallService::Strike(double force) {
  if (replay_force_) force = *replay_force_;
  if (!std::isfinite(force) || force < 0 || shot_running_ || move_) return false;
  PutDownInHand();  // the ball stays where the finger left it
  const StrokeRequest stroke{DirectionOf(view_.cue_angle), world_.SpeedOfForce(force), view_.spin_x,
                             view_.spin_y};
  if (!world_.Strike(stroke)) return false;
  replay_force_.reset();
  if (force > 0 && view_.pull_back > kLeastTeachingPull && view_.pull_back < 1)
    full_force_[view_.cue_model] = force / view_.pull_back;
  shot_running_ = true;
  contact_order_ = 0;
  last_contact_time_ = -1;
  view_.pull_back = 0;
  events_.OnStrike();
  return true;
}

void CueBallService::SetGuide(double length, double angle) {
  if (!std::isfinite(length) || !std::isfinite(angle)) return;
  view_.guide_length = length;
  view_.guide_angle = angle;
}

void CueBallService::SetBallInHand(bool on, bool behind_break_line) {
  if (!on) PutDownInHand();
  view_.in_hand = on;
  view_.behind_break_line = on && behind_break_line;
}

bool CueBallService::Free(Flat spot) const {
  const double r2 = 2 * world_.Shape().radius;
  for (const auto& [number, centre] : world_.OnTable()) {
    if (number != 0 && std::hypot(centre.x - spot.x, centre.z - spot.z) < r2) return false;
  }
  return true;
}

std::optional<Flat> CueBallService::LegalSpot(Flat wanted) const {
  const TableShape& shape = world_.Shape();
  const double max_z = view_.behind_break_line ? shape.break_line_z : shape.max_z;
  const Flat clamped{std::clamp(wanted.x, shape.min_x, shape.max_x),
                     std::clamp(wanted.z, shape.min_z, max_z)};
  if (Free(clamped)) return clamped;
  // Rings of candidates round the wanted spot, nearest first.
  for (double ring = kSpotSearchStep; ring <= 4 * shape.max_z; ring += kSpotSearchStep) {
    const int steps = std::max(8, static_cast<int>(ring * 2));
    for (int i = 0; i < steps; ++i) {
      const double a = kTwoPi * i / steps;
      const Flat spot{clamped.x + ring * std::cos(a), clamped.z + ring * std::sin(a)};
      if (spot.x < shape.min_x || spot.x > shape.max_x || spot.z < shape.min_z || spot.z > max_z) {
        continue;
      }
      if (Free(spot)) return spot;
    }
  }
  return std::nullopt;
}

void CueBallService::MoveInHandTo(const platform::Position& point, double seconds) {
  if (!std::isfinite(point[0]) || !std::isfinite(point[2]) || !std::isfinite(seconds)) return;
  if (shot_running_) return;
  const auto spot = LegalSpot(FlatOf(point));
  if (!spot) return;
  PutDownInHand();
  move_ = Move{FlatOf(GetPosition()), *spot, std::max(seconds, 0.0), 0};
  events_.OnMoveBegin();
  if (seconds <= 0) AdvanceMove(0);
}

void CueBallService::ResetToStartSpot() {
  PutDownInHand();
  move_.reset();
  state_ = platform::BallState::kOnTable;
  const bool behind = view_.behind_break_line;
  view_.behind_break_line = false;
  if (const auto spot = LegalSpot(FlatOf(reset_point_))) world_.PlaceAtRest(0, *spot);
  view_.behind_break_line = behind;
}

void CueBallService::RegisterBall(platform::BallObject& ball) {
  registry_[ball.Number()] = &ball;
}

void CueBallService::ForgetBall(int ball) {
  registry_.erase(ball);
}

bool CueBallService::IsOnTable(int ball) const {
  return world_.OnTable().count(ball) > 0;
}

// The speed at which the opponent will strike a shot, for the throw it must allow for: its
// force grows with the shot's length and is a third for the side pockets.
double CueBallService::ExpectedSpeed(const platform::hit_solution& shot) const {
  constexpr double kOpponentForce = 1548980;
  const double d = (shot.dist1 + shot.dist2) / 2;
  double rate = 0.2 + (0.9 - 0.2) * (d - 5) / (70 - 5);
  if (shot.pocket == 2 || shot.pocket == 5) rate /= 3;
  return world_.SpeedOfForce(std::max(rate + 0.1, 0.0) * kOpponentForce);
}

void CueBallService::DirectPot(platform::hit_solution& shot) const {
  table::DirectPot(world_.Shape(), world_.OnTable(), shot);
  if (shot.cueAngle <= 0) return;
  double top = 0;
  if (const auto advice =
          table::AdviseSpin(world_.Shape(), world_.OnTable(), shot.cueAngle, shot.ball)) {
    top = TopOf(*advice);
  }
  const Flat aim = world_.Shape().pocket_aim[static_cast<std::size_t>(shot.pocket - 1)];
  shot.cueAngle = world_.AimAllowingThrow(shot.ball, aim, shot.cueAngle, ExpectedSpeed(shot), top);
}

double TopOf(const platform::SpinAdvice& advice) {
  switch (advice.state) {
    case 0:
      return -0.15;
    case 1:
      return -(0.25 * advice.scale + 0.25);
    case 2:
      return 0.25 * advice.scale + 0.25;
    default:
      return 0;
  }
}

void CueBallService::BankPot(platform::hit_solution& shot) const {
  table::BankPot(world_.Shape(), world_.OnTable(), shot);
}

double CueBallService::FirstHit(int ball, double cue_angle, bool bank) const {
  return table::FirstHit(world_.Shape(), world_.OnTable(), ball, cue_angle, bank);
}

double CueBallService::DistanceToBall(int ball) const {
  const BallLayout balls = world_.OnTable();
  if (!balls.count(0) || !balls.count(ball)) return 0;
  return std::hypot(balls.at(ball).x - balls.at(0).x, balls.at(ball).z - balls.at(0).z);
}

double CueBallService::DistanceOffCushion(int ball, int cushion) const {
  return table::DistanceOffCushion(world_.Shape(), world_.OnTable(), ball, cushion);
}

platform::Placement CueBallService::PlaceFor(int ball, int pocket,
                                             const platform::Position&) const {
  platform::Placement placement = table::PlaceFor(world_.Shape(), world_.OnTable(), ball, pocket);
  placement.pos[1] = world_.PositionOf(0)[1];
  return placement;
}

platform::Position CueBallService::BreakLinePoint(double offset) const {
  const TableShape& shape = world_.Shape();
  const double x = std::isfinite(offset) ? std::clamp(offset, shape.min_x, shape.max_x) : 0;
  return {x, world_.PositionOf(0)[1], shape.break_line_z};
}

// The spin the geometry suggests, unless a trial of the stroke on a copy of the table shows the
// cue ball or the 8 following the object ball down; then the first of the other spins with which
// the ball drops and they stay up, or failing that with which they stay up.
std::optional<platform::SpinAdvice> CueBallService::AdviseSpin(double cue_angle, int ball, int,
                                                               double force) const {
  const auto geometric = table::AdviseSpin(world_.Shape(), world_.OnTable(), cue_angle, ball);
  const double speed = world_.SpeedOfForce(force);
  if (!geometric || !(speed > 0)) return geometric;
  const platform::SpinAdvice others[] = {{0, 0}, {2, 0.5}, {1, 0.5}, {2, 1}, {1, 1}};
  std::optional<platform::SpinAdvice> safe;
  for (std::size_t i = 0; i <= std::size(others); ++i) {
    const platform::SpinAdvice spin = i == 0 ? *geometric : others[i - 1];
    const auto dropped = world_.Probe({DirectionOf(cue_angle), speed, 0, TopOf(spin)});
    if (!dropped) return geometric;
    const auto down = [&dropped](int n) {
      return std::find(dropped->begin(), dropped->end(), n) != dropped->end();
    };
    const bool stays = !down(0) && (ball == 8 || !down(8));
    if (stays && down(ball)) return spin;
    if (stays && !safe) safe = spin;
  }
  return safe ? safe : geometric;
}

}  // namespace engine::table
