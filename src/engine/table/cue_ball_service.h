#pragma once
// The cue-ball service: the cue ball of a match and everything done with it — aiming, the cue,
// the stroke, ball in hand, the pocket call, the lines — on top of the table's physics. It reports
// what happens on the table, in order, between frames.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/table/cue_look.h"
#include "engine/table/table_ball.h"
#include "engine/table/table_world.h"
#include "platform/table.h"

namespace engine::table {

// The vertical hit offset, in ball radii, with which the opponent plays a spin advice.
double TopOf(const platform::SpinAdvice& advice);

// What the renderer draws of the cue and its lines.
struct CueView {
  double cue_angle = 1.5707963267948966;  // pointing up the table
  double pull_back = 0;                   // 0 to 1
  bool cue_shown = true;
  std::string cue_model;
  CueLook cue_look;  // the look cue_model names; the plain cue until one is read
  bool aim_line = false;
  bool guide_line = false;
  double guide_length = 0;
  double guide_angle = 0;
  int highlight_side = 0;
  bool in_hand = false;
  bool behind_break_line = false;
  bool pocket_choice = false;
  int pocket_marker = 0;  // -1 every pocket, 1 to 6 one, 0 none
  double pocket_touch_radius = 5;
  bool close_up = false;
  int camera_type = 1;
  double spin_x = 0, spin_y = 0;  // the hit offset of the next stroke, ball radii
};

// A point of the screen, in screen units with y upward, as touches come.
using ScreenPoint = std::array<double, 2>;

// The view the player sees the table through.
class TableView {
 public:
  virtual ~TableView() = default;
  // The point at `height` over the cloth that a screen point shows; nothing where it shows none.
  virtual std::optional<Flat> TableAt(double x, double y, double height) const = 0;
  // Where a point at `height` over the cloth lands on the screen; nothing behind the eye.
  virtual std::optional<ScreenPoint> ScreenAt(Flat point, double height) const = 0;
};

class CueBallService final : public platform::CueBall {
 public:
  CueBallService(TableWorld& world, platform::TableEvents& events);

  // How touches find the table; it outlives the service or is unset first. Without one every
  // touch on the table aims.
  void SetView(const TableView* view) { view_of_table_ = view; }
  // Where LoadCueModel reads the looks of the cues it is given, and where it tells what it could
  // not read. Without it every cue looks plain.
  void ReadCueLooksFrom(std::filesystem::path assets, CueLookProblem problem) {
    looks_.emplace(std::move(assets), std::move(problem));
  }
  // A finger is carrying the ball in hand.
  bool DraggingInHand() const { return drag_.has_value(); }
  // The next stroke is the other side's of a network match, played again here: Strike strikes
  // it with this force, whatever force it is given. Clear forgets it.
  void QueueReplay(double force) { replay_force_ = force; }
  void ForgetReplay() { replay_force_.reset(); }
  bool ReplayQueued() const { return replay_force_.has_value(); }

  // Advances cue turns, moves in hand and the balls by a frame, and reports what happened.
  void Update(double dt);
  const CueView& View() const { return view_; }
  // The aim line of the cue as it points now, and the guide of what it meets: the stroke the
  // power bar would strike, with the spin chosen, tried on a copy of the table; straight lines
  // where no trial can be played.
  AimLines CurrentAim() const;
  bool ShotRunning() const { return shot_running_; }
  // A touch on the cloth at a table point while the pocket choice is on.
  void TouchCloth(Flat point);
  // The ball object of an object ball, made on first use; it lives as long as the service.
  TableBall& ObjectBall(int number);
  // Takes every ball off the cloth, forgets the registry and puts the cue and its lines back as
  // they start; the ball objects stay.
  void Clear();

  // The ball object of the cue ball.
  int Number() const override { return 0; }
  void SetNumber(int) override {}
  bool IsCueBall() const override { return true; }
  platform::Position GetPosition() const override;
  void SetPosition(const platform::Position& position) override;
  void SetResetPoint(const platform::Position& position) override { reset_point_ = position; }
  void ReturnToResetPoint() override { ResetToStartSpot(); }
  void SetState(platform::BallState state) override { state_ = state; }
  void MarkForRemoval() override {}
  void SetBody(const platform::BallBody& body) override { world_.SetBody(0, body); }
  void SetBlockingSurface(const platform::BlockingSurface& s) override {
    world_.SetBlockingSurface(0, s);
  }
  void SetFloor(const platform::FloorSurface& floor) override { world_.SetFloor(0, floor); }

  // Aiming.
  double CueAngle() const override { return view_.cue_angle; }
  double AngleToBall(int ball) const override;
  void TurnCueTo(double angle, double seconds) override;
  void TurnCueToBall(int ball) override;
  void TurnAimFine(double factor, double change) override;
  void AimTouchBegin(int id, double x, double y) override;
  void AimTouchMove(int id, double x, double y) override;
  void AimTouchEnd(int id, double x, double y) override;

  // The cue and the stroke.
  void ShowCue(bool shown) override { view_.cue_shown = shown; }
  void LoadCueModel(std::string_view file) override;
  void SetPullBack(double distance) override;
  void SetSpinPoint(double x, double y) override;
  bool Strike(double force) override;
  void SetCloseUp(bool on) override { view_.close_up = on; }
  void SetCameraType(int type) override { view_.camera_type = type; }

  // Lines and marks.
  void ShowAimLine(bool shown) override { view_.aim_line = shown; }
  void ShowGuideLine(bool shown) override { view_.guide_line = shown; }
  void SetGuide(double length, double angle) override;
  void HighlightGroup(int side) override { view_.highlight_side = side; }

  // Ball in hand.
  void SetBallInHand(bool on, bool behind_break_line) override;
  void MoveInHandTo(const platform::Position& point, double seconds) override;
  void ResetToStartSpot() override;

  // The pocket call.
  void SetPocketChoice(bool on) override { view_.pocket_choice = on; }
  void ShowPocketMarker(int pocket) override { view_.pocket_marker = pocket; }
  void SetPocketTouchRadius(double radius) override { view_.pocket_touch_radius = radius; }

  // The balls on the table.
  void RegisterBall(platform::BallObject& ball) override;
  void ForgetBall(int ball) override;
  bool IsOnTable(int ball) const override;

  // The computer opponent's geometry.
  void DirectPot(platform::hit_solution& shot) const override;
  void BankPot(platform::hit_solution& shot) const override;
  double FirstHit(int ball, double cue_angle, bool bank) const override;
  double DistanceToBall(int ball) const override;
  double DistanceOffCushion(int ball, int cushion) const override;
  platform::Placement PlaceFor(int ball, int pocket, const platform::Position& near) const override;
  platform::Position BreakLinePoint(double offset) const override;
  std::optional<platform::SpinAdvice> AdviseSpin(double cue_angle, int ball, int side,
                                                 double force) const override;

 private:
  struct Turn {
    double from = 0;
    double by = 0;  // the shortest way round
    double seconds = 0;
    double elapsed = 0;
  };
  struct Move {
    Flat from;
    Flat to;
    double seconds = 0;
    double elapsed = 0;
  };
  // The ball in hand under a finger: where its centre lies from the touch's table point, so that
  // it follows without jumping to the fingertip.
  struct Drag {
    Flat grip;
  };

  double ExpectedSpeed(const platform::hit_solution& shot) const;
  // The force of a full stroke of the cue loaded now, as the guide takes it.
  double GuideFullForce() const;
  void AdvanceTurn(double dt);
  void AdvanceMove(double dt);
  void AdvanceShot(double dt);
  // The nearest spot to `wanted` where the cue ball may stand now.
  std::optional<Flat> LegalSpot(Flat wanted) const;
  bool Free(Flat spot) const;
  // The table point, at the height of the balls' centres, that a screen point shows.
  std::optional<Flat> TouchedPoint(ScreenPoint screen) const;
  // A touch that shows `touched` lands within `radius` of `point`, or has it under the fingertip
  // on the screen.
  bool Reaches(Flat touched, const std::optional<ScreenPoint>& screen, Flat point,
               double radius) const;
  // The pocket a touch on the table chooses, the nearest that it reaches; 0 for none.
  int PocketTouched(Flat touched, const std::optional<ScreenPoint>& screen) const;
  // Takes up the ball in hand when a touch lands on or near it; false otherwise.
  bool GripInHand(Flat touched, ScreenPoint screen);
  void CarryInHandTo(Flat wanted);
  void PutDownInHand();

  TableWorld& world_;
  platform::TableEvents& events_;
  CueView view_;
  std::map<int, platform::BallObject*> registry_;
  std::map<int, std::unique_ptr<TableBall>> object_balls_;
  platform::Position reset_point_{0, 0, -50};
  platform::BallState state_ = platform::BallState::kOnTable;
  std::optional<Turn> turn_;
  std::optional<Move> move_;
  std::optional<Flat> last_touch_;
  std::optional<Drag> drag_;
  const TableView* view_of_table_ = nullptr;
  std::optional<CueLookShelf> looks_;
  bool shot_running_ = false;
  std::optional<double> replay_force_;
  int contact_order_ = 0;
  double last_contact_time_ = -1;
  std::vector<WorldEvent> frame_events_;
  // Cue model to the force of its full stroke, learned from its strokes; kept for the run.
  std::map<std::string, double> full_force_;
};

}  // namespace engine::table
