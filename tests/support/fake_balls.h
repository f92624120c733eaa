/*
 * Implements the table's ball and cue ball interfaces over plain public fields. What the game
 * tells a ball lands in a field that a test reads afterwards, or is dropped; what the game asks is
 * answered from a field the test can set beforehand, or with a fixed value. Nothing runs between
 * calls, so a turn, a move or a stroke has its whole effect before the call returns. The two types
 * share no state.
 */
#pragma once
// Balls that remember what the game did to them, for tests that need a table but no physics.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/table.h"

namespace test {

using platform::Position;

class FakeBall : public platform::BallObject {
 public:
  explicit FakeBall(int number, Position at = {}) : position(at), number_(number) {}
  int Number() const override { return number_; }
  void SetNumber(int number) override { number_ = number; }
  // Follows the current number, so SetNumber(0) makes this answer true although the object is
  // still no platform::CueBall.
  bool IsCueBall() const override { return number_ == 0; }
  Position GetPosition() const override { return position; }
  // Counts even when the ball is put where it already lies.
  void SetPosition(const Position& at) override {
    position = at;
    ++touches;
  }
  void SetResetPoint(const Position& at) override { reset_point = at; }
  // Writes the field without going through SetPosition, so touches does not rise.
  void ReturnToResetPoint() override { position = reset_point; }
  void SetState(platform::BallState s) override { state = s; }
  void MarkForRemoval() override {
    marked = true;
    ++touches;
  }
  void SetBody(const platform::BallBody& b) override { body = b; }
  void SetBlockingSurface(const platform::BlockingSurface&) override {}
  void SetFloor(const platform::FloorSurface&) override {}

  Position position;
  Position reset_point{};
  platform::BallState state = platform::BallState::kOnTable;
  platform::BallBody body;
  bool marked = false;
  int touches = 0;

 private:
  int number_;
};

// A cue ball that aims nowhere and strikes nothing; it remembers the spin point, the strokes and
// the balls it was told to forget, and answers spin advice from a script.
class FakeCueBall final : public platform::CueBall {
 public:
  int Number() const override { return 0; }
  void SetNumber(int) override {}
  bool IsCueBall() const override { return true; }
  Position GetPosition() const override { return position; }
  void SetPosition(const Position& at) override { position = at; }
  void SetResetPoint(const Position& at) override { reset_point = at; }
  void ReturnToResetPoint() override { position = reset_point; }
  void SetState(platform::BallState) override {}
  void MarkForRemoval() override {}
  void SetBody(const platform::BallBody&) override {}
  void SetBlockingSurface(const platform::BlockingSurface&) override {}
  void SetFloor(const platform::FloorSurface&) override {}

  double CueAngle() const override { return cue_angle; }
  // Every ball seems to lie exactly where the cue points, so a caller finds no angle left to turn.
  double AngleToBall(int) const override { return cue_angle; }
  void TurnCueTo(double angle, double) override { cue_angle = angle; }
  // Only notes the ball; cue_angle stays as it was, unlike after TurnCueTo.
  void TurnCueToBall(int ball) override { turned_to = ball; }
  // Changes add up over calls and are not wrapped: from 1, a factor of 0.5 and a change of 0.2
  // give 1.1.
  void TurnAimFine(double factor, double change) override { cue_angle += factor * change; }
  void AimTouchBegin(int, double, double) override {}
  void AimTouchMove(int, double, double) override {}
  void AimTouchEnd(int, double, double) override {}
  void ShowCue(bool) override {}
  void LoadCueModel(std::string_view file) override { cue_model = std::string(file); }
  void SetPullBack(double distance) override { pull_back = distance; }
  void SetSpinPoint(double x, double y) override { spin = {x, y}; }
  // Keeps the last force only, while strikes counts them all; the ball stays in place.
  bool Strike(double f) override {
    force = f;
    ++strikes;
    return true;
  }
  void SetCloseUp(bool) override {}
  void SetCameraType(int type) override { camera_type = type; }
  void ShowAimLine(bool) override {}
  void ShowGuideLine(bool) override {}
  void SetGuide(double length, double angle) override { guide = {length, angle}; }
  void HighlightGroup(int) override {}
  void SetBallInHand(bool on, bool) override { in_hand = on; }
  void MoveInHandTo(const Position& at, double) override { position = at; }
  void ResetToStartSpot() override {}
  void SetPocketChoice(bool) override {}
  void ShowPocketMarker(int) override {}
  void SetPocketTouchRadius(double) override {}
  void RegisterBall(platform::BallObject&) override {}
  void ForgetBall(int ball) override { forgotten.push_back(ball); }
  bool IsOnTable(int) const override { return true; }
  // Leaves the shot as the caller filled it in, so its earlier values stand as the answer.
  void DirectPot(platform::hit_solution&) const override {}
  void BankPot(platform::hit_solution&) const override {}
  double FirstHit(int, double, bool) const override { return 0; }
  double DistanceToBall(int) const override { return 0; }
  double DistanceOffCushion(int, int) const override { return 0; }
  platform::Placement PlaceFor(int, int, const Position&) const override { return {}; }
  Position BreakLinePoint(double) const override { return {}; }
  // Gives the same advice at each call, whatever the arguments, until the test changes it.
  std::optional<platform::SpinAdvice> AdviseSpin(double, int, int, double) const override {
    return advice;
  }

  Position position{0, 2.5, -50};
  Position reset_point{};
  double cue_angle = 1;
  // Starts at -1 because 0 is a ball number, the cue ball's own.
  int turned_to = -1;
  std::string cue_model;
  std::pair<double, double> guide{};
  int camera_type = 0;
  bool in_hand = false;
  double pull_back = 0;
  double force = 0;
  int strikes = 0;
  // Empty until the first SetSpinPoint, which tells a spin point set to (0, 0) from none set.
  std::optional<std::pair<double, double>> spin;
  // In call order, with repeats kept; IsOnTable does not consult it.
  std::vector<int> forgotten;
  std::optional<platform::SpinAdvice> advice;  // what AdviseSpin answers
};

}  // namespace test
