#include "apps/drive/autoplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "apps/drive/control_path.h"
#include "apps/drive/driver.h"
#include "apps/drive/driver_common.h"
#include "engine/table/cue_ball_service.h"
#include "game/graph/entities/ai_node.h"
#include "game/graph/entities/ai_placement.h"
#include "game/scripts/entity/shot_ranking.h"
#include "game/scripts/game.h"
#include "game/ui/pages/spin_picker.h"

namespace apps {
namespace {

using engine::table::Flat;
using nlohmann::json;

constexpr double kPi = std::numbers::pi;
constexpr int kPockets = 6;
constexpr int kCueBall = 0;
constexpr int kEightBall = 8;
// Candidates tried on the copy of the table, best first, and the strengths tried for each.
constexpr std::size_t kTriedCandidates = 10;
constexpr double kPowers[] = {0.45, 0.6, 0.35, 0.75, 0.9, 0.25};
constexpr double kFallbackPower = 0.55;
constexpr double kSafetyPower = 0.45;
constexpr double kBreakPower = 1;
constexpr double kMaxHitOffset = 0.6;  // ball radii the cue takes before it would slip
constexpr double kSpinWorthPicking = 0.05;

double ShortestTurn(double from, double to) {
  double by = std::fmod(to - from, 2 * kPi);
  if (by > kPi) by -= 2 * kPi;
  if (by <= -kPi) by += 2 * kPi;
  return by;
}

// The balls that a stroke drops, when the table can try it.
bool Drops(const engine::table::TableWorld& world, const engine::table::StrokeRequest& stroke,
           int ball) {
  const std::optional<std::vector<int>> dropped = world.Probe(stroke);
  if (!dropped) return false;
  const auto has = [&](int n) {
    return std::find(dropped->begin(), dropped->end(), n) != dropped->end();
  };
  if (!has(ball) || has(kCueBall)) return false;
  return ball == kEightBall || !has(kEightBall);
}

double PickerPointFor(double top, double spin_scale) {
  if (spin_scale <= 0) return 0;
  return std::clamp(top / spin_scale, -1.0, 1.0);
}

double TopOfPickerPoint(double point, double spin_scale) {
  return std::clamp(point * spin_scale, -kMaxHitOffset, kMaxHitOffset);
}

std::vector<platform::hit_solution> Candidates(const PlanInputs& in) {
  std::vector<platform::hit_solution> found;
  for (const int ball : in.own) {
    for (int pocket = 1; pocket <= kPockets; ++pocket) {
      for (const bool bank : {false, true}) {
        platform::hit_solution shot;
        shot.ball = shot.ballToPocket = ball;
        shot.pocket = pocket;
        shot.bBounce = bank;
        if (bank) {
          in.cue.BankPot(shot);
        } else {
          in.cue.DirectPot(shot);
        }
        if (shot.cueAngle > 0) found.push_back(shot);
      }
    }
  }
  game::SortSolutions(found);
  return found;
}

ShotPlan BreakPlan(const PlanInputs& in) {
  // The head of the rack is the ball nearest the cue ball.
  int head = 0;
  double nearest = 1e9;
  for (const auto& [number, at] : in.world.OnTable()) {
    if (number == kCueBall) continue;
    const double d = in.cue.DistanceToBall(number);
    if (d < nearest) {
      nearest = d;
      head = number;
    }
  }
  ShotPlan plan;
  plan.angle = head > 0 ? in.cue.AngleToBall(head) : in.cue.CueAngle();
  plan.power = kBreakPower;
  return plan;
}

}  // namespace

ShotPlan PlanShot(const PlanInputs& in) {
  if (in.breaking) return BreakPlan(in);
  const std::vector<platform::hit_solution> candidates = Candidates(in);
  const engine::table::TableShape& shape = in.world.Shape();
  for (std::size_t i = 0; i < std::min(candidates.size(), kTriedCandidates); ++i) {
    const platform::hit_solution& shot = candidates[i];
    const Flat pocket = shape.pocket_aim[static_cast<std::size_t>(shot.pocket - 1)];
    for (const double power : kPowers) {
      const double force = in.full_force * power;
      const double speed = in.world.SpeedOfForce(force);
      double spins[2] = {0, 0};
      if (const auto advice = in.cue.AdviseSpin(shot.cueAngle, shot.ball, in.side, force))
        spins[0] = PickerPointFor(engine::table::TopOf(*advice), in.spin_scale);
      for (const double point : spins) {
        const double top = TopOfPickerPoint(point, in.spin_scale);
        const double angle =
            shot.bBounce ? shot.cueAngle
                         : in.world.AimAllowingThrow(shot.ball, pocket, shot.cueAngle, speed, top);
        const engine::table::StrokeRequest stroke{engine::table::DirectionOf(angle), speed, 0, top};
        if (!Drops(in.world, stroke, shot.ballToPocket)) continue;
        return {angle, power, point, shot.ballToPocket, shot.pocket, true};
      }
    }
  }
  ShotPlan plan;
  if (!candidates.empty()) {
    const platform::hit_solution& best = candidates.front();
    plan = {best.cueAngle, kFallbackPower, 0, best.ballToPocket, best.pocket, false};
    return plan;
  }
  plan.power = kSafetyPower;
  plan.angle = in.cue.CueAngle();
  double nearest = 1e9;
  for (const int ball : in.own) {
    const double d = in.cue.DistanceToBall(ball);
    if (d > 0 && d < nearest) {
      nearest = d;
      plan.angle = in.cue.AngleToBall(ball);
      plan.ball = 0;
    }
  }
  return plan;
}

std::optional<platform::Position> PlaceCueBall(const platform::CueBall& cue,
                                               const std::vector<int>& own,
                                               const platform::Position& near) {
  std::vector<game::move_solution> places;
  for (const int ball : own) {
    for (int pocket = 1; pocket <= kPockets; ++pocket) {
      const platform::Placement place = cue.PlaceFor(ball, pocket, near);
      if (place.dist > 0) places.push_back({place.pos, place.dist, ball, pocket});
    }
  }
  if (places.empty()) return std::nullopt;
  std::sort(places.begin(), places.end(), game::compareMoveSolution);
  return places.front().pos;
}

double AimDragFor(double radians, double gain, double reach) {
  if (gain <= 0) return 0;
  return std::clamp(-radians / gain, -reach, reach);
}

double PowerPullFor(double power, double bar_height) {
  return std::clamp(power, 0.0, 1.0) * bar_height;
}

double SpinTouchFor(double spin, double picker_height) {
  return std::clamp(spin, -1.0, 1.0) * picker_height / 2;
}

// Plays through the match screen as the driver's finger.
class Autoplayer {
 public:
  explicit Autoplayer(Driver& driver)
      : d_(driver), game_(driver.game_), mgr_(driver.game_.game_mgr) {}

  json Run(int shots);

 private:
  enum class Turn { kOurs, kOver, kStuck };

  // A turn of a player of this device with the shot controls up, the end of the match, or
  // nothing within the wait.
  Turn WaitForTurn();
  bool OurTurnAtRest() const;
  bool ControlsUp();
  std::optional<std::string> PlayShot();
  PlanInputs Inputs() const;
  void PlaceInHand();
  void CallPocket(const ShotPlan& plan);
  // A screen point where a touch reaches the match screen's aiming layer.
  bool Touchable(platform::Vec2 at);
  // The screen point of a table spot that a finger can touch; nothing when none can.
  std::optional<platform::Vec2> TouchableSpot(Flat spot);
  // Away from what a touch would take up or choose instead of aiming.
  bool ClearForAiming(platform::Vec2 at);
  std::optional<std::string> AimAt(double angle);
  std::optional<std::string> SetSpin(double point);
  std::optional<std::string> Strike(double power);
  engine::ui::Widget* Hud(const std::string& name);
  std::optional<platform::Vec2> ClothSpot();
  void Wait(double seconds) {
    for (double t = 0; t + kFrame / 2 < seconds; t += kFrame) d_.Frame();
  }
  engine::table::CueBallService& Cue() { return d_.host_.Table().Service(); }

  static constexpr double kTurnWait = 240;       // seconds of the opponent's play at most
  static constexpr double kAimTolerance = 4e-4;  // radians: a side of a pocket from the far end
  static constexpr double kWheelReach = 0.045;   // radians one drag of the wheel turns at most
  static constexpr double kDragReach = 420;      // screen units of one drag along the cloth
  static constexpr double kAimLock = 2.1;        // seconds after a stroke before aiming counts
  static constexpr int kAimSteps = 16;
  static constexpr int kCarryLegs = 4;
  static constexpr int kCarryFrames = 20;
  static constexpr double kPlaced = 0.05;      // table units from the spot wanted
  static constexpr double kSettle = 1.0;       // seconds for the view to move behind the ball
  static constexpr double kEdge = 4;           // screen units: a touch this near the edge misses
  static constexpr double kClearOfTouch = 80;  // screen units from the ball and the pockets

  Driver& d_;
  game::Game& game_;
  game::GameMgr& mgr_;
  double drag_gain_ = 0.004;  // radians a screen unit of a drag on the cloth, learned as it goes
  double wheel_gain_ = 0;     // radians a screen unit of a drag on the wheel, learned as it goes
  int placed_round_ = -1;
  int called_round_ = -1;
  double waited_for_controls_ = 0;  // seconds of our turn at rest without the shot controls
  static constexpr double kWakeAfter = 1.5;  // seconds
  static constexpr double kWakeDrag = 24;    // screen units
};

bool Autoplayer::OurTurnAtRest() const {
  const game::PlayerInfo* player = mgr_.m_curPlayerInfo;
  return player != nullptr && player->playerType == game::TYPE_LOCAL && !mgr_.m_bGameOver &&
         mgr_.m_bclientSimulateover && !d_.host_.Table().Service().ShotRunning();
}

engine::ui::Widget* Autoplayer::Hud(const std::string& name) {
  const FoundControl found = FindControl(d_.host_.Ui(), {"game", name, 0});
  return found.widget;
}

bool Autoplayer::ControlsUp() {
  engine::ui::Widget* bar = Hud("touch");
  return bar != nullptr && PageOpen(d_.host_.Ui(), *bar) && ShownAll(*bar);
}

Autoplayer::Turn Autoplayer::WaitForTurn() {
  for (double t = 0; t < kTurnWait; t += kFrame) {
    if (!d_.MatchRunning() || mgr_.m_bGameOver) return Turn::kOver;
    if (OurTurnAtRest()) {
      if (mgr_.m_bMovable && placed_round_ != mgr_.m_curRound) PlaceInHand();
      if (mgr_.IfCallBalls() && mgr_.m_callPockIndex == 0 && called_round_ != mgr_.m_curRound)
        CallPocket(PlanShot(Inputs()));
      if (ControlsUp()) return Turn::kOurs;
      // A lesson may hold the shot controls back until the player first drags on the cloth.
      if (waited_for_controls_ += kFrame; waited_for_controls_ > kWakeAfter) {
        waited_for_controls_ = 0;
        if (const auto spot = ClothSpot()) d_.Stroke(*spot, {kWakeDrag, 0}, 6);
      }
    }
    d_.Frame();
  }
  return Turn::kStuck;
}

PlanInputs Autoplayer::Inputs() const {
  const game::PlayerInfo& player = *mgr_.m_curPlayerInfo;
  const game::PlayerInfo& own = mgr_.m_playerInfoList.front();
  const double force = game_.data_cue.GetCueDataByName(own.cueStick, game::CueStat::force);
  const double spin = game_.data_cue.GetCueDataByName(player.cueStick, game::CueStat::spin);
  PlanInputs in{d_.host_.Table().World(),
                d_.host_.Table().Service(),
                game::OwnBallsLeft(mgr_),
                mgr_.m_bBreaking,
                player.ballSide,
                force,
                3.5 * spin};
  return in;
}

bool Autoplayer::Touchable(platform::Vec2 at) {
  const platform::Vec2 screen = d_.host_.Ui().ScreenSize();
  if (at.x < kEdge || at.y < kEdge || at.x > screen.x - kEdge || at.y > screen.y - kEdge)
    return false;
  engine::ui::Widget* area = Hud("aim_area");
  return area == nullptr || TouchBlocker(d_.host_.Ui(), *area, at).empty();
}

std::optional<platform::Vec2> Autoplayer::TouchableSpot(Flat spot) {
  const std::optional<platform::Vec2> at = d_.ScreenOfTable(spot.x, spot.z);
  if (!at || !Touchable(*at)) return std::nullopt;
  return at;
}

// A finger carries the cue ball there, in a few legs when the view does not show the whole way:
// after each the view moves behind the ball and shows more.
void Autoplayer::PlaceInHand() {
  placed_round_ = mgr_.m_curRound;
  const std::optional<platform::Position> spot =
      PlaceCueBall(Cue(), game::OwnBallsLeft(mgr_), Cue().GetPosition());
  if (!spot) return;
  const Flat goal{(*spot)[0], (*spot)[2]};
  for (int leg = 0; leg < kCarryLegs; ++leg) {
    const platform::Position now = Cue().GetPosition();
    const Flat ball{now[0], now[2]};
    if (std::hypot(goal.x - ball.x, goal.z - ball.z) < kPlaced) return;
    const std::optional<platform::Vec2> from = TouchableSpot(ball);
    if (!from) return;  // under a control, or out of sight: no finger takes it up
    std::optional<platform::Vec2> to;
    for (double share = 1; share > 0.05 && !to; share *= 0.7) {
      const std::optional<platform::Vec2> at =
          d_.ScreenOfTable(ball.x + (goal.x - ball.x) * share, ball.z + (goal.z - ball.z) * share);
      if (at && Touchable(*at)) to = at;
    }
    if (!to) return;
    d_.Stroke(*from, {to->x - from->x, to->y - from->y}, kCarryFrames);
    Wait(kSettle);
  }
}

// The call is a tap on the pocket; one out of sight comes into view as the cue turns to the shot.
void Autoplayer::CallPocket(const ShotPlan& plan) {
  called_round_ = mgr_.m_curRound;
  const int pocket = plan.pocket > 0 ? plan.pocket : 1;
  const Flat mouth =
      d_.host_.Table().World().Shape().pocket_aim[static_cast<std::size_t>(pocket - 1)];
  const double length = std::hypot(mouth.x, mouth.z);
  for (int look = 0; look < 2; ++look) {
    // The mouth, or a little in from it toward the middle of the table where a control covers it.
    for (const double in : {0.0, 2.5, 4.5}) {
      const Flat at{mouth.x * (1 - in / length), mouth.z * (1 - in / length)};
      const std::optional<platform::Vec2> spot = TouchableSpot(at);
      if (!spot) continue;
      d_.Stroke(*spot, {0, 0}, 0);
      if (mgr_.m_callPockIndex != 0) return;
    }
    AimAt(plan.angle);
    Wait(kSettle);
  }
}

bool Autoplayer::ClearForAiming(platform::Vec2 at) {
  const auto far_from = [&](Flat spot) {
    const std::optional<platform::Vec2> there = d_.ScreenOfTable(spot.x, spot.z);
    return !there || std::hypot(there->x - at.x, there->y - at.y) > kClearOfTouch;
  };
  if (Cue().View().in_hand) {
    const platform::Position ball = Cue().GetPosition();
    if (!far_from({ball[0], ball[2]})) return false;
  }
  if (Cue().View().pocket_choice) {
    for (const Flat& mouth : d_.host_.Table().World().Shape().pocket_aim) {
      if (!far_from(mouth)) return false;
    }
  }
  return true;
}

std::optional<platform::Vec2> Autoplayer::ClothSpot() {
  const platform::Vec2 screen = d_.host_.Ui().ScreenSize();
  // Rows of the open cloth, the middle first, until one reaches the page's own aiming layer.
  for (const double fy : {0.5, 0.4, 0.6, 0.3, 0.7}) {
    for (const double fx : {0.5, 0.4, 0.6}) {
      const platform::Vec2 at{screen.x * fx, screen.y * fy};
      if (Touchable(at) && ClearForAiming(at)) return at;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Autoplayer::AimAt(double angle) {
  engine::ui::Widget* wheel = Hud("ruler");
  for (int step = 0; step < kAimSteps; ++step) {
    const double before = Cue().CueAngle();
    const double error = ShortestTurn(before, angle);
    if (std::abs(error) < kAimTolerance) return std::nullopt;
    const bool fine = wheel != nullptr && ShownAll(*wheel) && std::abs(error) < kWheelReach;
    if (fine) {
      const double height = RectOf(*wheel).size.y;
      if (wheel_gain_ <= 0) wheel_gain_ = 0.1 / std::max(height, 1.0);
      // A drag down turns the aim up.
      const double down = std::clamp(error / wheel_gain_, -height / 2, height / 2);
      d_.Stroke(RectOf(*wheel).centre, {0, -down}, 10);
      const double turned = ShortestTurn(before, Cue().CueAngle());
      if (std::abs(down) > 1 && std::abs(turned) > 1e-6) wheel_gain_ = turned / down;
    } else {
      const std::optional<platform::Vec2> spot = ClothSpot();
      if (!spot) return "no open cloth to aim on";
      const double dx = AimDragFor(error, drag_gain_, kDragReach);
      d_.Stroke(*spot, {dx, 0}, 12);
      const double turned = ShortestTurn(before, Cue().CueAngle());
      if (std::abs(dx) > 1 && std::abs(turned) > 1e-6) drag_gain_ = -turned / dx;
    }
    if (Cue().CueAngle() == before) Wait(0.25);  // the aim lock of the last stroke still holds
  }
  const double left = std::abs(ShortestTurn(Cue().CueAngle(), angle));
  if (left > 10 * kAimTolerance) return "the aim stayed " + std::to_string(left) + " rad off";
  return std::nullopt;
}

std::optional<std::string> Autoplayer::SetSpin(double point) {
  if (std::abs(point) < kSpinWorthPicking) return std::nullopt;
  engine::ui::Widget* button = Hud("btn_hit_offset");
  if (button == nullptr || !ShownAll(*button) || !EnabledAll(*button)) return std::nullopt;
  d_.Stroke(VisibleRect(d_.host_.Ui(), *button).centre, {0, 0}, 0);
  const FoundControl picker = FindControl(d_.host_.Ui(), {"offset_control", "offset_control", 0});
  if (picker.widget == nullptr) return "the spin picker has no face";
  // The face takes touches once its opening has played.
  for (double t = 0; t < 3; t += kFrame) {
    auto* face = dynamic_cast<game::SpinPicker*>(picker.widget->Script());
    if (face != nullptr && face->m_bclose) break;
    d_.Frame();
  }
  const engine::ui::ScreenRect face = RectOf(*picker.widget);
  const platform::Vec2 at{face.centre.x, face.centre.y + SpinTouchFor(point, face.size.y)};
  d_.Stroke(at, {0, 0}, 0);
  Wait(0.2);
  return std::nullopt;
}

std::optional<std::string> Autoplayer::Strike(double power) {
  engine::ui::Widget* bar = Hud("touch");
  if (bar == nullptr || !ShownAll(*bar)) return "the power bar is not shown";
  const engine::ui::ScreenRect rect = RectOf(*bar);
  constexpr double kGrip = 8;  // screen units below the bar's top edge
  const platform::Vec2 from{rect.centre.x, rect.centre.y + rect.size.y / 2 - kGrip};
  d_.Stroke(from, {0, -PowerPullFor(power, rect.size.y)}, 24);
  return std::nullopt;
}

std::optional<std::string> Autoplayer::PlayShot() {
  ShotPlan plan = PlanShot(Inputs());
  if (const auto why = AimAt(plan.angle)) return why;
  if (const auto why = SetSpin(plan.spin)) return why;
  // The picker may have nudged nothing, but a last look costs a frame.
  if (const auto why = AimAt(plan.angle)) return why;
  const bool was_running = Cue().ShotRunning();
  if (const auto why = Strike(plan.power)) return why;
  if (!was_running && !Cue().ShotRunning() && !mgr_.m_bGameOver && OurTurnAtRest() && ControlsUp())
    return "the pull of the power bar struck nothing";
  return std::nullopt;
}

json Autoplayer::Run(int shots) {
  if (!d_.MatchRunning()) return Error("autoplay needs a running match");
  int played = 0;
  while (shots == 0 || played < shots) {
    const Turn turn = WaitForTurn();
    if (turn == Turn::kOver) break;
    if (turn == Turn::kStuck) {
      json out = Error("no turn of this side came within " + std::to_string(kTurnWait) + " s");
      out["shots"] = played;
      return out;
    }
    if (const auto why = PlayShot()) {
      json out = Error("autoplay: " + *why);
      out["shots"] = played;
      return out;
    }
    ++played;
    Wait(kAimLock);
  }
  json out = Ok();
  out["shots"] = played;
  return out;
}

json RunAutoplay(Driver& driver, int shots) {
  return Autoplayer(driver).Run(shots);
}

}  // namespace apps
