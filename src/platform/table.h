#pragma once
// The balls on the table as the game reaches them, and the cue-ball service: aiming, the cue,
// the stroke, ball in hand, the pocket call, the aim and guide lines and the geometry queries of
// the computer opponent. A ball object lives as long as its match scene; whoever keeps one drops
// it when the scene is torn down.
//
// Units: scene units (one is 11.43 mm), y up, the cloth spans x -50..50 and z -100..100. Cue
// angles are radians in (0, 2 pi]: a cue angle that exists is always above 0.

#include <array>
#include <optional>
#include <string_view>

namespace platform {

// A position on the table: x across the cloth, y up, z along it.
using Position = std::array<double, 3>;

// The three physics settings of a ball, as the game hands them over.
struct BallBody {
  double a = 0.01, b = 0.1, c = 1.2;  // c: 1.2 normal play, 1.4 at creation, 1.5 on the break
};
struct BlockingSurface {
  double a = 0.3, b = 1.2;
};
struct FloorSurface {
  double a = 0.4, b = 0.15;
};

enum class BallState { kOnTable = 0, kPotted = 1, kFellOff = 2 };

class BallObject {
 public:
  virtual ~BallObject() = default;
  virtual int Number() const = 0;  // 0 the cue ball, 1 to 15 the object balls
  virtual void SetNumber(int number) = 0;
  virtual bool IsCueBall() const = 0;
  virtual Position GetPosition() const = 0;
  virtual void SetPosition(const Position& position) = 0;
  virtual void SetResetPoint(const Position& position) = 0;
  virtual void ReturnToResetPoint() = 0;
  virtual void SetState(BallState state) = 0;
  // Takes the ball off the table at the end of the frame.
  virtual void MarkForRemoval() = 0;
  virtual void SetBody(const BallBody& body) = 0;
  virtual void SetBlockingSurface(const BlockingSurface& surface) = 0;
  virtual void SetFloor(const FloorSurface& floor) = 0;
};

// One candidate shot of the computer opponent. The game sets ball, ballToPocket and pocket; the
// geometry queries fill the rest from where the cue ball lies now.
struct hit_solution {
  int ball = 0;          // the object ball struck first
  int ballToPocket = 0;  // the ball to pot
  int pocket = 0;        // 1 to 6
  double cueAngle = -1;  // above 0 when the shot exists
  double angle = -1;     // the cut angle, radians
  double dist1 = 0;      // object ball to the pocket, table units
  double dist2 = 0;      // cue ball to the contact point, table units
  int edge = 0;          // cushion of a bank shot
  bool bBounce = false;  // the cue ball reaches the object ball off a cushion
  double range = 0.5;
  bool bPass = false;  // something lies close to the path; such a shot ranks later
};

// Where the cue ball could stand to pot a ball into a pocket.
struct Placement {
  Position pos{};
  double dist = -1;  // above 0 when a placement was found
};

// How to spin a planned shot: a state (0 stun, 1 draw, 2 follow) and a scale from 0 to 1.
struct SpinAdvice {
  int state = 0;
  double scale = 0;
};

// What the table reports to the game, in the order it happens.
class TableEvents {
 public:
  virtual ~TableEvents() = default;
  virtual void OnStrike() = 0;
  // The cue ball touched a ball; balls touched at one instant share the contact order.
  virtual void OnCueBallHitBall(int ball, int order) = 0;
  virtual void OnBallHitCushion(int ball) = 0;
  // Two balls touched, the cue ball or not.
  virtual void OnBallsTouched(int /*a*/, int /*b*/) {}
  // A ball dropped into a pocket (1 to 6), or left the table (pocket 0, fell true).
  virtual void OnBallInPocket(int ball, int pocket, bool fell) = 0;
  // Every ball is at rest after a stroke.
  virtual void OnShotOver() = 0;
  // The cue ball in hand started or ended a move.
  virtual void OnMoveBegin() {}
  virtual void OnMoveDone() {}
  // The player touched a pocket while the pocket choice was on.
  virtual void OnPocketChosen(int /*pocket*/) {}
};

class CueBall : public BallObject {
 public:
  // Aiming.
  virtual double CueAngle() const = 0;
  virtual double AngleToBall(int ball) const = 0;
  virtual void TurnCueTo(double angle, double seconds) = 0;  // returns at once
  virtual void TurnCueToBall(int ball) = 0;
  // A fine step of the aim wheel: the angle changes by factor x change.
  virtual void TurnAimFine(double factor, double change) = 0;
  // Touches on the table, forwarded by the match screen, turn the cue under the finger.
  virtual void AimTouchBegin(int id, double x, double y) = 0;
  virtual void AimTouchMove(int id, double x, double y) = 0;
  virtual void AimTouchEnd(int id, double x, double y) = 0;

  // The cue and the stroke.
  virtual void ShowCue(bool shown) = 0;
  virtual void LoadCueModel(std::string_view file) = 0;
  virtual void SetPullBack(double distance) = 0;  // 0 to 1 of the full draw-back
  // The hit offset of the next stroke, in ball radii (x right, y up).
  virtual void SetSpinPoint(double x, double y) = 0;
  // Strikes with a cue force; false, and nothing happens, for a force that is not finite.
  virtual bool Strike(double force) = 0;
  virtual void SetCloseUp(bool on) = 0;
  virtual void SetCameraType(int type) = 0;  // 1 behind the cue, 2 from above

  // Lines and marks.
  virtual void ShowAimLine(bool shown) = 0;
  virtual void ShowGuideLine(bool shown) = 0;
  virtual void SetGuide(double length, double angle) = 0;
  virtual void HighlightGroup(int side) = 0;

  // Ball in hand: the cue ball may be placed anywhere on the cloth clear of the balls, behind the
  // break line for the break.
  virtual void SetBallInHand(bool on, bool behind_break_line) = 0;
  virtual void MoveInHandTo(const Position& point, double seconds) = 0;
  virtual void ResetToStartSpot() = 0;

  // The pocket call.
  virtual void SetPocketChoice(bool on) = 0;
  // -1 marks every pocket, 1 to 6 one pocket, 0 hides the marks.
  virtual void ShowPocketMarker(int pocket) = 0;
  virtual void SetPocketTouchRadius(double radius) = 0;

  // The balls on the table.
  virtual void RegisterBall(BallObject& ball) = 0;
  virtual void ForgetBall(int ball) = 0;
  virtual bool IsOnTable(int ball) const = 0;

  // The computer opponent's geometry, from where the balls lie now.
  virtual void DirectPot(hit_solution& shot) const = 0;
  virtual void BankPot(hit_solution& shot) const = 0;
  // Above 0 when the first ball the cue ball meets at that angle (off a cushion with `bank`) is
  // `ball`: the direction in which that ball leaves, radians; 0 or less otherwise.
  virtual double FirstHit(int ball, double cue_angle, bool bank) const = 0;
  virtual double DistanceToBall(int ball) const = 0;
  // The length of the cue ball's path to a ball off cushion 1 to 4.
  virtual double DistanceOffCushion(int ball, int cushion) const = 0;
  virtual Placement PlaceFor(int ball, int pocket, const Position& near) const = 0;
  virtual Position BreakLinePoint(double offset) const = 0;
  // The spin for a stroke of `force` at that angle onto `ball`, played by a player of group
  // `side`; nothing when the cue ball would not reach the ball first.
  virtual std::optional<SpinAdvice> AdviseSpin(double cue_angle, int ball, int side,
                                               double force) const = 0;
};

// The table of the running match: its cue ball, which is also the cue-ball service, and its object
// balls. The host owns it for the whole run and moves it every frame between the scene's Update and
// PostUpdate, except while the scene is paused.
class Table {
 public:
  virtual ~Table() = default;
  virtual CueBall& Cue() = 0;
  // The ball object of object ball 1 to 15, made on first use; it lives as long as the table. A
  // ball is on the cloth from its first SetPosition until it is potted, removed or cleared.
  virtual BallObject& ObjectBall(int number) = 0;
  // Takes every ball off the cloth and forgets the registry, for the next match.
  virtual void Clear() = 0;
  // Where the table's reports go; nowhere while unset.
  virtual void SetEvents(TableEvents* events) = 0;
};

}  // namespace platform
