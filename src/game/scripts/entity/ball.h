#pragma once
// The balls of a match scene and the spots that make them. A `ball` entity runs one ball, the cue
// ball included: it is the scene's handle of the table's ball object, reports pocketing, carries
// the ball's physics presets and plays the computer's timed stroke. The spots make the cue ball
// and the fifteen object balls at the first frame of the scene, and the rack spots draw the rack.

#include <array>
#include <string_view>

#include "platform/scene.h"
#include "platform/table.h"

namespace game {

class Game;

// Registered as "ball"; the ball template binds it.
class BallEntity final : public platform::EntityScript {
 public:
  explicit BallEntity(Game& game) : game_(game) {}
  static platform::EntityClass Class(Game& game);

  void Init(platform::Entity& entity) override;
  // The stroke timer, the cue ball's one-time registration of the rack, and the entity kept where
  // the table's ball lies, so that trigger volumes see it.
  void PostUpdate(double dt) override;
  // "EnterTrigger" (pocket, ball number, ground flag) and "MoveDone".
  int EntityEvent(std::string_view event, const platform::Value& a, const platform::Value& b,
                  const platform::Value& c) override;

  // Numbers the ball and binds it to the table's ball object of that number; object balls
  // register with the match manager.
  void SetNum(int n);
  // The computer's stroke: the cue draws back over a second, then strikes.
  void PullAndPush();
  void PullAndPushOver();
  int Event_EnterTrigger(int pocket, int number, double ground);
  // Ball-body presets: the break bounce and the normal bounce.
  void SetBreakingBouncing();
  void SetNormalBouncing();
  // Back on the table at the spot that made it, for the lessons.
  void Reset();

  // The table's ball object; nullptr until SetNum.
  platform::BallObject* Object() const { return ball_; }

  platform::Entity* m_object = nullptr;
  int m_num = 0;
  bool m_bInPocket = false;  // potted or fell off the table
  double m_robot_time = 0;   // seconds left of a pending stroke; 0 when none, -1 when abandoned
  bool m_bstart = false;     // the cue ball has registered the rack balls
  platform::Vec3 m_initPos{};

 private:
  Game& game_;
  platform::BallObject* ball_ = nullptr;
};

// Which matches a spot makes its ball in.
enum class SpotKind { kMatch, kTraining, kTutorial };

// `createball`, `createball_training` and `createball_tutorial`: index 0 is the cue-ball spot,
// 1 to 15 a rack spot; a training spot also names its lesson level.
class createball final : public platform::EntityScript {
 public:
  createball(Game& game, SpotKind kind) : game_(game), kind_(kind) {}
  static platform::EntityClass Class(Game& game, SpotKind kind);

  void Init(platform::Entity& entity) override;
  // The first frame only: makes the spot's ball when the match is of the spot's kind.
  void Update(double dt) override;
  void Create();

  // The ball presets at creation.
  static void SetProperties(platform::BallObject& ball);

  platform::Entity* m_object = nullptr;
  platform::Vec3 m_pos{};
  platform::Vec3 m_forward{0, 0, 1};
  bool m_binit = false;
  platform::Entity* m_ballObj = nullptr;

 private:
  int Index() const;
  Game& game_;
  SpotKind kind_;
};

}  // namespace game
